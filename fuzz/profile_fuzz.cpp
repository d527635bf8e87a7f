// libFuzzer target: any bytes as a horizon profile file. Beyond the
// sanitizers the target checks that a profile the reader accepts has its
// 720 entries at their own azimuths with values in range, and that writing
// it and reading that file again gives the same file (the reader and the
// writer agree on every field).

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "output/windows1252.h"
#include "platform/silent_ui.h"
#include "terrain/profile_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  using namespace lumtar::terrain;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  lumtar::platform::SilentUi ui;
  const auto language = lumtar::texts::Language::kEnglish;
  const auto profile = ParseProfileText(bytes, ui, language);
  if (!profile) return 0;
  if (!(std::abs(profile->latitude) <= 90 &&
        std::abs(profile->longitude) <= 180))
    std::abort();
  for (int k = 0; k < kProfilePoints; ++k) {
    const ProfileEntry& e = profile->entries[k];
    if (e.azimuth_deg != HorizonProfile::Azimuth(k)) std::abort();
    if (!(std::abs(e.elevation_deg) <= 90 && e.distance_m >= 0)) std::abort();
  }
  // The file's bytes, as the writer encodes them.
  const std::string once =
      lumtar::output::Utf8ToWindows1252(ProfileFileText(*profile));
  const auto again = ParseProfileText(once, ui, language);
  if (!again) std::abort();
  if (lumtar::output::Utf8ToWindows1252(ProfileFileText(*again)) != once)
    std::abort();
  return 0;
}
