#pragma once

#include <QDate>
#include <memory>

#include "tables/calculator.h"

namespace lumtar::gui {

// The calculator state of a window that was given none to share: its own,
// started from today's date. nullptr when `shared` is given.
inline std::unique_ptr<tables::CalcState> OwnCalcStateUnless(
    const tables::CalcState* shared) {
  if (shared) return nullptr;
  const QDate today = QDate::currentDate();
  return std::make_unique<tables::CalcState>(
      tables::StartupCalcState(today.month(), today.day()));
}

}  // namespace lumtar::gui
