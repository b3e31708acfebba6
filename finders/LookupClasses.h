#pragma once
// The class identifiers of the lookup components, for the program that
// creates them and for the libraries that serve them:
//     ComObject lookup = Com::create(ItemLookupClass.clsid, ItemLookupClass.iid);
// Header only: including it links no lookup library.
#include <QString>
#include <QUuid>

struct LookupClass {
    QString library;    // "ItemFinder", the shared library
    QString className;  // "ClsSyohinSanST"
    QUuid clsid, iid, typeLib;
};

// Products: ClsSyohinSanST.
inline const LookupClass ItemLookupClass{
    QStringLiteral("ItemFinder"), QStringLiteral("ClsSyohinSanST"),
    QUuid::fromString(QStringLiteral("{E5BC69BA-625F-48AB-B467-5023C8864105}")),
    QUuid::fromString(QStringLiteral("{B25742AD-FEB4-4906-B5BE-FEF0A8D5C18F}")),
    QUuid::fromString(QStringLiteral("{11DD020C-56BC-41AE-8572-62587F08C878}"))};
// Customers: ClsKokyakuST.
inline const LookupClass CustomerLookupClass{
    QStringLiteral("CustFinder"), QStringLiteral("ClsKokyakuST"),
    QUuid::fromString(QStringLiteral("{894DF931-723E-4C5B-B323-AE92B2D0F2D1}")),
    QUuid::fromString(QStringLiteral("{E5D42BDB-2E02-4B6D-8D85-FCE399CC4F8A}")),
    QUuid::fromString(QStringLiteral("{E1D13AD7-086B-449C-AA9F-0E4573AE61EC}"))};
// Suppliers: ClsSiiresakiST.
inline const LookupClass SupplierLookupClass{
    QStringLiteral("SuppFinder"), QStringLiteral("ClsSiiresakiST"),
    QUuid::fromString(QStringLiteral("{6294927E-CFB3-40A4-A013-F8E7CC6F5079}")),
    QUuid::fromString(QStringLiteral("{B7E89DDF-96B8-4483-A038-76E4E28617A4}")),
    QUuid::fromString(QStringLiteral("{D2AF3A57-5497-4639-ABC0-C83257FE3F82}"))};
// Memo phrases: ClsMemoST.
inline const LookupClass MemoLookupClass{
    QStringLiteral("NoteFinder"), QStringLiteral("ClsMemoST"),
    QUuid::fromString(QStringLiteral("{5DFC7DE3-BCA8-45AC-AF83-671F5D8DED23}")),
    QUuid::fromString(QStringLiteral("{E052AABF-CEA3-4AE8-8FE3-93A22792FB8B}")),
    QUuid::fromString(QStringLiteral("{C291B190-8709-416F-B1BD-995297FDCED1}"))};
// The postal dictionary: 郵便番号辞書Class.
inline const LookupClass PostalLookupClass{
    QStringLiteral("YubinFinder"), QStringLiteral("郵便番号辞書Class"),
    QUuid::fromString(QStringLiteral("{DEAAE785-9BCE-4B60-B7AE-79608FCF4B24}")),
    QUuid::fromString(QStringLiteral("{E575DFC4-F689-441D-885A-D66262343B8B}")),
    QUuid::fromString(QStringLiteral("{DD707F14-40DD-4957-8B3B-4A5CA4A7123B}"))};
