#include "src/platform/jni/EmbeddedJvm.h"

#include "engine/io/FileUtils.h"
#include "src/platform/jni/JniServices.h"

#include <dlfcn.h>

#include <vector>

namespace {

using CreateJavaVm = jint (*)(JavaVM**, void**, void*);

// The VM library is opened only when a Java VM is asked for, so a game that
// plays with the desktop services runs without one installed.
CreateJavaVm loadCreateJavaVm(std::string& error)
{
    void* library = dlopen(QUARVO_JVM_LIBRARY, RTLD_NOW | RTLD_GLOBAL);
    if (!library) {
        const char* reason = dlerror();
        error = std::string("cannot open the Java VM library ") + QUARVO_JVM_LIBRARY + ": " + (reason ? reason : "unknown error");
        return nullptr;
    }
    void* symbol = dlsym(library, "JNI_CreateJavaVM");
    if (!symbol) {
        error = std::string("the Java VM library ") + QUARVO_JVM_LIBRARY + " has no JNI_CreateJavaVM";
        return nullptr;
    }
    return reinterpret_cast<CreateJavaVm>(symbol);
}

} // namespace

std::string builtJavaClassPath()
{
    return QUARVO_JAVA_CLASS_PATH;
}

JavaVM* startEmbeddedJvm(const std::string& classPath, const std::string& dataFolder, std::string& error)
{
    // The VM's own messages (its checks' warnings among them) go to stderr,
    // never into what the program prints.
    std::vector<std::string> texts = {"-Djava.class.path=" + classPath, "-Dquarvo.data=" + dataFolder, "-Xrs",
                                      "-XX:+DisplayVMOutputToStderr"};
    std::vector<JavaVMOption> options(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) options[i].optionString = texts[i].data();

    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_6;
    args.nOptions = static_cast<jint>(options.size());
    args.options = options.data();
    args.ignoreUnrecognized = JNI_FALSE;

    const CreateJavaVm createJavaVm = loadCreateJavaVm(error);
    if (!createJavaVm) return nullptr;

    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    const jint status = createJavaVm(&vm, reinterpret_cast<void**>(&env), &args);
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
