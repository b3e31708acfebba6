#pragma once
// Shorthands for the constant write tables of the step descriptions.
#include "app/conversion/Engine.h"

#include <initializer_list>

namespace conversion {

inline Write col(const char16_t* target, const char16_t* source = nullptr) {
    return {QString::fromUtf16(target), From::Column, QString::fromUtf16(source ? source : target), nullptr};
}
inline Write constant(const char16_t* target, From from) { return {QString::fromUtf16(target), from, QString(), nullptr}; }
inline Write derived(const char16_t* target, Value (*f)(const SrcRow&, const SrcDB&)) {
    return {QString::fromUtf16(target), From::Derived, QString(), f};
}
inline Write derivedIfAny(const char16_t* target, std::optional<Value> (*f)(const SrcRow&, const SrcDB&)) {
    return {QString::fromUtf16(target), From::DerivedIfAny, QString(), nullptr, f};
}
// A derived value that is always False, for columns the source lacks.
inline Value falseValue(const SrcRow&, const SrcDB&) { return Value(false); }
// Copies of the same-named source columns, in the order given.
inline std::vector<Write> cols(std::initializer_list<const char16_t*> names) {
    std::vector<Write> out;
    for (const char16_t* n : names) out.push_back(col(n));
    return out;
}
inline std::vector<Write> join(std::initializer_list<std::vector<Write>> parts) {
    std::vector<Write> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The name of the source customer (顧客マスタ.名称) whose numeric `code` is
// the value; nullopt when the value is no number or no customer has it.
std::optional<Value> SourceCustomerByCode(const Value& code, const SrcDB& src);

// The slip steps (sales, quotation and purchase headers and lines).
void AppendSlipSteps(std::vector<StepDesc>& steps);
// The settings steps (the company row and the older print settings).
void AppendSettingsSteps(std::vector<StepDesc>& steps);

}  // namespace conversion
