#include "ravik/storage/NameGenerate.h"

#include "ravik/runtime/Debugger.h"

namespace ravik {

namespace {
uint8_t next(uint8_t c) { return c == '9' ? uint8_t('A') : uint8_t(c + 1); }
}  // namespace

bool NameGenerate::GenerateToStringBuilder(std::string& builder) {
    if (second_ >= 'Z') {
        first_ = next(first_);
        second_ = '0';
    } else {
        second_ = next(second_);
    }
    if (first_ <= 'Z') {
        builder.push_back(char(first_));
        builder.push_back(char(second_));
        return true;
    }
    Debugger::LogError("name generate name failed->{0}^{1}", int(first_), int(second_));
    return false;
}

std::optional<std::string> NameGenerate::GenerateToString() {
    builder_.clear();
    if (!GenerateToStringBuilder(builder_)) return std::nullopt;
    return builder_;
}

bool NameGenerate::IsFull() const { return first_ > 'Z' || (first_ == 'Z' && second_ >= 'Z'); }

void NameGenerate::Serialize(ByteBuffer& buffer) const { buffer.WriteByte(first_).WriteByte(second_); }

}  // namespace ravik
