#include "src/platform/jni/EmbeddedJvm.h"

#include "engine/io/FileUtils.h"
#include "src/platform/jni/JniServices.h"

#include <vector>

std::string builtJavaClassPath()
{
    return QUARVO_JAVA_CLASS_PATH;
}

JavaVM* startEmbeddedJvm(const std::string& classPath, const std::string& dataFolder, std::string& error)
{
    std::vector<std::string> texts = {"-Djava.class.path=" + classPath, "-Dquarvo.data=" + dataFolder, "-Xrs"};
    std::vector<JavaVMOption> options(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) options[i].optionString = texts[i].data();

    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_6;
    args.nOptions = static_cast<jint>(options.size());
    args.options = options.data();
    args.ignoreUnrecognized = JNI_FALSE;

    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    const jint status = JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args);
    if (status != JNI_OK) {
        error = "cannot start the Java VM with class path " + classPath + " (JNI status " + std::to_string(status) + ")";
        return nullptr;
    }
    return vm;
}

std::unique_ptr<PlatformServices> createEmbeddedJavaServices(const std::string& classPath, std::string& error)
{
    JavaVM* vm = startEmbeddedJvm(classPath, eng::FileUtils::getInstance()->getWritablePath(), error);
    if (!vm) return nullptr;
    return std::make_unique<JniServices>(vm);
}
