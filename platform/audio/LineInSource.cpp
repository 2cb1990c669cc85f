#include "platform/audio/LineInSource.h"

#include <cstdlib>

#include "platform/audio/ConstantLineIn.h"
#include "platform/audio/PortAudioLineIn.h"

std::unique_ptr<LineInSource> LineInSource::Create()
{
    const char* setting = std::getenv(kTestSourceVariable);
    if (setting && *setting) {
        // A setting that does not parse still means "no sound card": the defaults are used.
        unsigned char value = 0x80;
        std::chrono::milliseconds period = std::chrono::seconds(1);
        if (!ConstantLineIn::ParseSetting(setting, value, period)) {
            value = 0x80;
            period = std::chrono::seconds(1);
        }
        return std::make_unique<ConstantLineIn>(value, period);
    }
    return std::make_unique<PortAudioLineIn>();
}
