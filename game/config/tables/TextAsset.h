// A configuration text read from the data folder (a table or a map wave file).
// A null TextAssetRef is a missing asset, told apart from an empty text.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/config/tables/RowObject.h"

struct TextAsset : LocalData::RowObject {
  TextAsset(std::string assetName, std::string content) : name(std::move(assetName)), text(std::move(content)) {}
  std::string name;  // the path it was read from, for messages
  std::string text;  // UTF-8, byte-order mark removed
};
using TextAssetRef = std::shared_ptr<const TextAsset>;

// Drops a UTF-8 byte-order mark at the start of the text.
std::string_view StripByteOrderMark(std::string_view text);

// Reads a text asset below the data root of the bound engine; null (logged)
// when the file is missing or the path is unsafe.
TextAssetRef LoadTextAsset(std::string_view path);
// A text asset made in memory (tests, generated texts).
TextAssetRef MakeTextAsset(std::string name, std::string_view text);
