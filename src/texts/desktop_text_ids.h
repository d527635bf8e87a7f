#pragma once

#include "texts/text_id.h"

namespace lumtar::texts {

// Entries of the text table (resources/texts/text_table.tsv) that the
// desktop's own messages and controls ask for: unsaved changes, files,
// help without a browser, kinds not installed, the drawing's formats, the
// limits the dial pages name. They are named here rather than in the
// table's name column, so that adding them leaves the generated header of
// names, and with it every file that includes it, unchanged.
inline constexpr TextId kSunNeverOnFace{1627};
inline constexpr TextId kHatCutAtTheZenith{1628};
inline constexpr TextId kMeanTimeLocalMeridianToggle{1629};
inline constexpr TextId kUnsavedChangesQuestion{1640};
inline constexpr TextId kLoadDefaultsQuestion{1641};
inline constexpr TextId kKindNotInstalled{1642};
inline constexpr TextId kHelpPageWithoutBrowser{1643};
inline constexpr TextId kLargestInclinationAllowed{1644};
inline constexpr TextId kGnomonAtMost{1645};
inline constexpr TextId kMmLongHere{1646};
inline constexpr TextId kRingTwoBandsFixed{1647};
inline constexpr TextId kRecentFilesMenu{1648};
inline constexpr TextId kSaveDrawingAs{1649};

}  // namespace lumtar::texts
