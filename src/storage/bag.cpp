/*
 * Keeps named string values for one INI section in two parallel lists, with keys matched without
 * regard to case and stored upper-cased. LoadFromIni merges the section's entries from the file
 * into the lists. SaveToIni writes every held item back into that file and keeps the file's other
 * lines. The typed Read and Write methods all go through GetValue and SetValue. Both an INI file
 * and a section must be set before loading or saving, or CheckIni throws.
 */
#include "storage/bag.h"

#include <filesystem>
#include <optional>

#include "engine/text_case.h"
#include "platform/integer_text.h"
#include "storage/ini_document.h"

namespace quor {
namespace {

// This limit applies only to values taken from the file; SetValue stores any length.
constexpr std::size_t longest_loaded_value = 255;
// ReadInteger parses at most this many leading characters of a stored value.
constexpr std::size_t longest_integer_text = 99;

}  // namespace

TBag::TBag(std::string program_directory) : program_directory_(std::move(program_directory)) {}

void TBag::SetIniFile(const std::string& path) {
    // A bare file name is joined to the program directory by plain string concatenation, so that
    // text must end with its separator: "a.ini" under "/opt/q/" becomes "/opt/q/a.ini". A name
    // with any folder part, even a relative one, is kept as given.
    ini_file_ = std::filesystem::path(path).has_parent_path() ? path : program_directory_ + path;
}

void TBag::CheckIni() const {
    if (ini_file_.empty()) throw EBagError(bag_no_file_message);
    if (ini_section_.empty()) throw EBagError(bag_no_section_message);
}

// Returns the index of the key equal to `name` ignoring case, or the item count when there is
// none; callers test the index against the size.
std::size_t TBag::find_item(const std::string& name) const {
    if (name.empty()) throw EBagError(bag_no_item_message);
    std::size_t index = 0;
    while (index < item_keys_.size() && !equal_ignoring_case(item_keys_[index], name)) ++index;
    return index;
}

std::string TBag::GetValue(const std::string& name) const {
    const std::size_t index = find_item(name);
    return index < item_values_.size() ? item_values_[index] : std::string();
}

void TBag::SetValue(const std::string& name, const std::string& value) {
    const std::size_t index = find_item(name);
    if (index < item_values_.size()) {
        item_values_[index] = value;
        return;
    }
    // Since lookups ignore case, "Min_Time" and "MIN_TIME" reach the same item, and a save writes
    // the upper-cased key.
    item_keys_.push_back(to_upper(name));
    item_values_.push_back(value);
}

void TBag::LoadFromIni() {
    CheckIni();
    // A missing file gives an empty document and loads nothing. An unreadable one gives none, and
    // loading is skipped without an error, so the items stay as they were.
    const std::optional<ini_document> document = read_ini_file(ini_file_);
    if (document) load_from_document(*document);
}

void TBag::load_from_document(const ini_document& document) {
    std::vector<std::string> seen;
    for (const auto& entry : document.entries(ini_section_)) {
        bool repeated = false;
        // Only the first entry of a key, compared without case, counts; a later repeat is skipped
        // even when the first one was empty.
        for (const auto& key : seen) repeated = repeated || equal_ignoring_case(key, entry.key);
        if (repeated) continue;
        seen.push_back(entry.key);
        if (entry.value.empty()) continue;
        // A loaded value overwrites an item of the same key already held. An empty value adds
        // nothing, so reads of that key give their default.
        SetValue(entry.key, entry.value.substr(0, longest_loaded_value));
    }
}

void TBag::SaveToIni() {
    CheckIni();
    if (item_keys_.empty()) return;
    // The whole file is read first so that other sections and entries survive the write. An
    // unreadable file stops the save rather than being replaced by this section alone.
    std::optional<ini_document> document = read_ini_file(ini_file_);
    if (!document) throw EBagError("Unable to write to " + ini_file_);
    try {
        save_to_document(*document);
    } catch (const std::invalid_argument&) {
        throw EBagError("Unable to write to " + ini_file_);
    }
    if (!write_ini_file(ini_file_, *document)) throw EBagError("Unable to write to " + ini_file_);
}

void TBag::save_to_document(ini_document& document) const {
    for (std::size_t index = 0; index < item_keys_.size(); ++index) {
        document.set_value(ini_section_, item_keys_[index], item_values_[index]);
    }
}

bool TBag::ReadBool(const std::string& name, bool default_value) const {
    const std::string value = GetValue(name);
    // Only the text "1" reads as true; any other stored text, "true" included, reads as false.
    return value.empty() ? default_value : value == "1";
}

void TBag::WriteBool(const std::string& name, bool value) { SetValue(name, value ? "1" : "0"); }

std::int32_t TBag::ReadInteger(const std::string& name, std::int32_t default_value) const {
    const std::string value = GetValue(name);
    if (value.empty()) return default_value;
    // Text that parse_integer rejects gives 0, not `default_value`; only an absent or empty value
    // gives the default.
    return parse_integer<std::int32_t>(std::string_view(value).substr(0, longest_integer_text)).value_or(0);
}

void TBag::WriteInteger(const std::string& name, std::int32_t value) { SetValue(name, std::to_string(value)); }

std::string TBag::ReadString(const std::string& name, const std::string& default_value) const {
    const std::string value = GetValue(name);
    return value.empty() ? default_value : value;
}

void TBag::WriteString(const std::string& name, const std::string& value) { SetValue(name, value); }

}  // namespace quor
