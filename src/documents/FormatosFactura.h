#pragma once

#include "platform/money/AmountText.h"
#include "platform/money/Currency.h"
#include "platform/money/Rate.h"

#include <QString>

// The screen texts of the invoice windows' amounts.
namespace qv::documents {

// "###,###,##0.00" (or with the decimals given): 1234.5 gives "1,234.50".
using qv::conMascara;
// The amount of a screen or grid text: 0 when blank; "$" and "," dropped;
// text that is not a number throws qv::TextConversionError with
// "'x' no es un valor numérico válido." (qv::importeDeTexto).  Handlers that
// save or accept a line run under qv::ui::capturaNumerica, which shows it and
// puts the focus on the field.
Currency importeDe(const QString &texto);
// A price as captured, to the six decimals a CFDI concept's unit value
// takes: the shortest plain decimal text ("12.345678", "1160").  Text that
// is not a number throws as importeDe does.
QString precioDe(const QString &texto);
// The same price as an exact value (what a line stores); throws as precioDe.
qv::Rate precioExactoDe(const QString &texto);

// The hidden grid columns that code reads back.
// To four decimals, halves to even (the line amounts).
Currency redondea(double v);
// Shortest general decimal text with "." ("0" for zero).
QString plano(double v);
QString plano(Currency c);
// A flag as the grids keep it: "-1" or "0".
QString booleano(bool b);
// A number with thousands separators and between minDec and maxDec decimals
// ("###,###,##0.00##" is 2 and 4).
QString conDecimales(double v, int minDec, int maxDec);
// A quantity or a unit price with as many decimals as it has (plain, up to
// six; beyond six, two to six).
QString conSusDecimales(double v);

// The observations of a document with a line of scrap (a subaccount whose
// fixed name is "Chatarra") of the firm whose key is "VELMORANTE", which
// states the IVA withheld on it: the legend alone when they are blank, added
// after ". " unless they already carry it; otherwise as they were.
QString conLeyendaChatarra(const QString &observaciones, const QString &nomCuentaFijo, const QString &claveEmpresa);

}  // namespace qv::documents
