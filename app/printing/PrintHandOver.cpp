#include "app/printing/PrintHandOver.h"

#include "app/base/SharedState.h"

#include <QStringList>

void Clear請求書印刷データ() {
    auto& r = 請求書印刷データ;
    r.住所1 = r.住所2 = r.印刷日付 = r.FAX = r.敬称 = r.顧客名 = r.電話番号 = r.郵便番号 = QString();
    r.残高 = r.税計 = r.売上計 = r.繰越 = r.入金額 = Money();
    r.開始日付 = r.終了日付 = QString();
}

namespace {

template <class R>
using Member = std::variant<QString R::*, int R::*, Money R::*, double R::*, Date R::*, Value R::*>;

template <class R> struct FieldOf {
    const char16_t* name;
    Member<R> member;
};

#define F(R, n) FieldOf<R>{u## #n, &R::n}

const std::vector<FieldOf<伝票印刷データRec>>& slipFields() {
    using R = 伝票印刷データRec;
    static const std::vector<FieldOf<R>> f = {
        F(R, 伝票番号), F(R, 日付), F(R, 郵便番号), F(R, 住所1), F(R, 住所2), F(R, 電話番号), F(R, FAX),
        F(R, 顧客名), F(R, 自社名), F(R, 自社名2), F(R, 有効期限), F(R, 支払条件), F(R, 受渡場所), F(R, 納期),
        F(R, 敬称), F(R, 担当), F(R, 税抜計), F(R, 税計), F(R, 入金), F(R, 合計), F(R, 明細行数),
        F(R, トータルページ), F(R, カレントページ), F(R, 件名), F(R, 印刷タイトル), F(R, メモ), F(R, 備考),
        F(R, 印刷名), F(R, 入金日付), F(R, 但書)};
    return f;
}

const std::vector<FieldOf<請求書印刷データRec>>& invoiceFields() {
    using R = 請求書印刷データRec;
    static const std::vector<FieldOf<R>> f = {
        F(R, 郵便番号), F(R, 印刷日付), F(R, 住所1), F(R, 住所2), F(R, 電話番号), F(R, FAX), F(R, 顧客名),
        F(R, 敬称), F(R, 繰越), F(R, 売上計), F(R, 税計), F(R, 入金額), F(R, 残高), F(R, 開始日付),
        F(R, 終了日付), F(R, 入金値引), F(R, 数量計), F(R, 明細行数), F(R, 請求書印刷日), F(R, 但書),
        F(R, 領収書日付), F(R, TotalPage), F(R, トータルページ), F(R, カレントページ), F(R, 印刷部数),
        F(R, 領収書番号)};
    return f;
}

const std::vector<FieldOf<一覧印刷データRec>>& listFields() {
    using R = 一覧印刷データRec;
    static const std::vector<FieldOf<R>> f = {
        F(R, 集計区分), F(R, 名称), F(R, 開始日付), F(R, 終了日付), F(R, 繰越), F(R, 入金額), F(R, 合計),
        F(R, 税計), F(R, 残高), F(R, 伝票枚数), F(R, 顧客区分選択), F(R, 印刷日), F(R, 合計数量),
        F(R, 粗利合計), F(R, 売上合計), F(R, 仕入合計), F(R, 入金合計), F(R, 出金合計), F(R, 売上平均),
        F(R, 仕入平均), F(R, 印刷開始行), F(R, 金種選択)};
    return f;
}

#undef F

template <class R> QStringList namesOf(const std::vector<FieldOf<R>>& fields) {
    QStringList n;
    for (const auto& f : fields) n << QString::fromUtf16(f.name);
    return n;
}

template <class R> Value get(const R& rec, const std::vector<FieldOf<R>>& fields, const QString& name) {
    for (const auto& f : fields)
        if (QString::fromUtf16(f.name) == name)
            return std::visit([&](auto m) -> Value {
                const auto& v = rec.*m;
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, Date>) return v.isValid() ? Value(v) : Value();
                else return Value(v);
            }, f.member);
    return Value();
}

template <class R> bool set(R& rec, const std::vector<FieldOf<R>>& fields, const QString& name, const Value& value) {
    for (const auto& f : fields)
        if (QString::fromUtf16(f.name) == name) {
            std::visit([&](auto m) {
                auto& v = rec.*m;
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, QString>) v = value.toString();
                else if constexpr (std::is_same_v<T, int>) v = int(value.toInt());
                else if constexpr (std::is_same_v<T, Money>) v = value.toMoney();
                else if constexpr (std::is_same_v<T, double>) v = value.toDouble();
                else if constexpr (std::is_same_v<T, Date>) v = value.toDate();
                else v = value;
            }, f.member);
            return true;
        }
    return false;
}

}  // namespace

QStringList HandOverFieldNames(HandOverRecord record) {
    switch (record) {
    case HandOverRecord::伝票: return namesOf(slipFields());
    case HandOverRecord::請求書: return namesOf(invoiceFields());
    case HandOverRecord::一覧: return namesOf(listFields());
    }
    return {};
}

Value GetHandOverField(HandOverRecord record, const QString& field) {
    switch (record) {
    case HandOverRecord::伝票: return get(伝票印刷データ, slipFields(), field);
    case HandOverRecord::請求書: return get(請求書印刷データ, invoiceFields(), field);
    case HandOverRecord::一覧: return get(一覧印刷データ, listFields(), field);
    }
    return Value();
}

bool SetHandOverField(HandOverRecord record, const QString& field, const Value& value) {
    switch (record) {
    case HandOverRecord::伝票: return set(伝票印刷データ, slipFields(), field, value);
    case HandOverRecord::請求書: return set(請求書印刷データ, invoiceFields(), field, value);
    case HandOverRecord::一覧: return set(一覧印刷データ, listFields(), field, value);
    }
    return false;
}

namespace {
const SharedStateReset handOverReset([] {
    伝票印刷データ = {};
    請求書印刷データ = {};
    一覧印刷データ = {};
    PrintPageNo = Value::empty();
    印刷明細行数 = 0;
});
}  // namespace
