/*
 * Copies, loads and saves a label's own four fields, each time after the Graphic base has dealt
 * with its part.
 */
#include "engine/ui/Text.h"
#include "engine/render/FieldJson.h"

namespace engine {

void Text::cloneInto(Component& target, const CloneRemap& remap) const {
    Graphic::cloneInto(target, remap);
    auto& copy = static_cast<Text&>(target);
    copy.text_ = text_;
    copy.fontStyle_ = fontStyle_;
    copy.fontSize_ = fontSize_;
    copy.lineSpacing_ = lineSpacing_;
}

void Text::readFields(const nlohmann::ordered_json& fields, const NodeTreeContext& context) {
    Graphic::readFields(fields, context);
    // Each missing key falls back to the current value, so partial data changes just the fields it
    // names.
    text_ = fields.value("text", text_);
    // The style travels as its integer value, in the same form writeFields() produces; the cast
    // does not check that the number is a named style.
    fontStyle_ = static_cast<FontStyle>(fields.value("fontStyle", static_cast<int>(fontStyle_)));
    fontSize_ = fields.value("fontSize", fontSize_);
    lineSpacing_ = fields.value("lineSpacing", lineSpacing_);
}

void Text::writeFields(nlohmann::ordered_json& fields, const NodeTreeContext& context) const {
    Graphic::writeFields(fields, context);
    fields["text"] = text_;
    fields["fontStyle"] = static_cast<int>(fontStyle_);
    fields["fontSize"] = fontSize_;
    fields["lineSpacing"] = fields::number(lineSpacing_);
}

}  // namespace engine
