// The recordings that quarvo --replay and quarvo-sim --replay read.
#include "fuzz/FuzzSupport.h"
#include "src/replay/Recording.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const RecordingResult read = parseRecording(inputText(data, size));
    if (!read.recording) {
        if (read.error.empty()) fuzzFault("a refused recording with no error line");
        return 0;
    }
    // What is read is written back as a recording that reads the same.
    const std::string written = formatRecording(*read.recording);
    const RecordingResult again = parseRecording(written);
    if (!again.recording) fuzzFault("a written recording does not read back");
    if (formatRecording(*again.recording) != written) fuzzFault("a recording changes on a second round trip");
    return 0;
}
