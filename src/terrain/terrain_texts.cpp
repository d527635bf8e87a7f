#include "terrain/terrain_texts.h"

#include "texts/pair_texts.h"

namespace lumtar::terrain {

std::string ConversionFailedMessage(int step, texts::Language language) {
  return std::string(texts::MessageText(texts::kCannotFindSolution, language)) +
         std::to_string(step);
}

}  // namespace lumtar::terrain
