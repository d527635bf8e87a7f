#pragma once

#include <string>

#include "texts/language.h"

namespace lumtar::terrain {

// Ids of the horizon-profile texts in the text table.
inline constexpr int kTextIncludeSkyline = 1850;
inline constexpr int kTextShowProfile = 1851;
inline constexpr int kTextPanelTitle = 1852;
inline constexpr int kTextPedestal = 1853;
inline constexpr int kTextMinDistance = 1854;
inline constexpr int kTextMinimumNote = 1855;
inline constexpr int kTextMaxDistance = 1856;
inline constexpr int kTextCentralAltitude = 1857;
inline constexpr int kTextCreateProfile = 1858;
inline constexpr int kTextStartCalculation = 1859;
inline constexpr int kTextLoadNewProfile = 1864;
inline constexpr int kTextMissingData =
    1862;  // "Missing altitude data in the "
inline constexpr int kTextAddMissingData = 1863;  // ".  Add missing data now?"
inline constexpr int kTextLatLonChanged = 1867;
inline constexpr int kTextNoProfile = 1868;
inline constexpr int kTextLoadProfileQuestion = 1869;
inline constexpr int kTextCentreOutside = 1870;
inline constexpr int kTextCancelQuestion = 1873;  // "Cancel ? "
inline constexpr int kTextDataLine = 1874;        // "In der Datenzeile "
inline constexpr int kTextWere = 1875;            // " waren "
inline constexpr int kTextHeightsInstead = 1876;  // " Höhendaten statt genau "
inline constexpr int kTextNorth = 1877;           // the sides of a grid
inline constexpr int kTextSouth = 1878;
inline constexpr int kTextEast = 1879;
inline constexpr int kTextWest = 1880;
inline constexpr int kTextGridsDoNotAdjoin = 1881;
inline constexpr int kTextCentreNoData = 1882;
inline constexpr int kTextSkylineRise = 1883;
inline constexpr int kTextSkylineSet = 1884;
inline constexpr int kTextNeverOverSkyline = 1885;
inline constexpr int kTextOverSkylineAtMidnight = 1886;
inline constexpr int kTextNotFound = 1615;     // " not found!"
inline constexpr int kTextSaveError = 1799;    // "Save error: File  "
inline constexpr int kMessageSaved = 58;       // " saved!"
inline constexpr int kMessageNoSolution = 24;  // "Cannot find solution!"

// "Cannot find solution!" followed by the digit of the step that failed:
// 0 reading a grid, 1 reading a profile file.
std::string ConversionFailedMessage(int step, texts::Language language);

}  // namespace lumtar::terrain
