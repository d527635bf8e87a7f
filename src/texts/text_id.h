#pragma once

#include "texts/text_data.h"

namespace lumtar::texts {

// The number of an entry of one table, typed by its table: a message number
// cannot be passed where a text id is meant. The named entries come from
// the name column of the table files (texts/text_names.h, generated at
// build time). Adding k gives the entry k places further on, for texts that
// follow each other in a table (the items of a list, one per colour role).
template <TableId kTable>
struct EntryId {
  int value;

  friend constexpr EntryId operator+(EntryId id, int k) {
    return EntryId{id.value + k};
  }
  friend constexpr bool operator==(EntryId, EntryId) = default;
};

using TextId = EntryId<TableId::kText>;
using CaptionId = EntryId<TableId::kCaption>;
using TitleId = EntryId<TableId::kTitle>;
using PhraseId = EntryId<TableId::kPhrase>;
using MessageId = EntryId<TableId::kMessage>;
using MonthId = EntryId<TableId::kMonth>;

}  // namespace lumtar::texts
