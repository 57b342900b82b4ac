#pragma once

#include "platform/money/Currency.h"

#include <QString>
#include <vector>

// The amounts of an invoice as its CFDI states them, without any widget: the
// invoice window, its save and its CFDI builders read them from here.
//
// CFDI 4.0 asks that every amount of a concept (Importe, Descuento, each
// tax's Importe) be stated with the decimals of the document's currency, and
// that the document's SubTotal, Descuento, total taxes and Total be the sums
// of what the concepts state.  So each line is rounded once, at the
// currency's decimals, straight from the exact product (never through a
// four-decimal intermediate, which would round twice), and the document only
// adds what its lines state.
namespace qv::documents {

// One concept as captured: quantity, unit price, discount and its tax rates.
struct LineaFactura {
    Currency cantidad;
    Currency valorUnitario;
    Currency descuento;
    Currency porcIVA;       // percent: 16 for 16 %
    bool exenta = false;    // IVA exempt: stated without amount
    Currency porcIEPS;      // fraction: 0.08 for 8 %
    Currency porcRetIVA;    // percent
    Currency porcRetISR;    // percent
    Currency porcRetLocal;  // percent of a local retention
    // The IVA withheld is two thirds of the IVA charged (RLIVA art. 3):
    // worked as that share of the line's own rate, not from a rounded
    // percentage (10.6667 % overstates it by 0.33 on a million).
    bool retIVADosTercios = false;
};

// The amounts of one concept, at the document's decimals (the columns
// "Importe", "Descuento", "Subtotal", "IEPS", "IVA", "Ret. IVA", "Ret. ISR",
// "Imp Local" and "Total" of the invoice's line grid).
struct ImportesLinea {
    Currency importe, descuento, subtotal, ieps, iva, retIVA, retISR, impLocal, total;
};

// The document's totals.
struct TotalesComprobante {
    Currency SubTotalComprobante;      // sum of the concepts' Importe (before discounts)
    Currency DescuentoComprobante;     // sum of the discounts
    Currency SubtotalNetoComprobante;  // sum of the subtotals (Importe - Descuento)
    Currency IVAComprobante, IEPSComprobante, RetIVAComprobante, RetISRComprobante, ImpLocalComprobante;
    Currency TotalImpuestosTrasladados, TotalImpuestosRetenidos;
    Currency TotalComprobante;
    int CentavosTotal = 0;
    QString CentavosTexto = QStringLiteral("00");
    bool hayNegativos = false;
};

// Whether a withholding rate names two thirds of the 16 % IVA: "10.6667" as
// the invoice's combo shows it, "10.6666667" as the express register's grid
// and the expense rules write it, or 32/3 itself.  Such a rate is never
// multiplied as it stands: the amount is two thirds of the IVA charged
// (TotalesFactura::dosTerciosIVA).
bool esDosTerciosIVA(double tasa);
// Two thirds of the 16 % IVA as the grids show it: "10.6666667".
QString textoDosTerciosIVA();

class TotalesFactura {
public:
    // Decimals of the document's currency (2 for pesos and dollars).
    explicit TotalesFactura(int decimales = 2);
    int decimales() const { return decimales_; }

    // The amounts of one concept at the given decimals.
    static ImportesLinea calculaLinea(const LineaFactura &linea, int decimales = 2);

    // The value on which a concept's IVA is charged: its subtotal with the
    // IEPS charged on it (LIVA arts. 12 and 18: the value includes the other
    // taxes transferred to the buyer).  The IEPS itself and the ISR and
    // local withholdings stay on the subtotal.
    static Currency baseIVA(Currency subtotal, Currency ieps) { return subtotal + ieps; }

    // The IVA, the withholdings and the total of a concept whose subtotal
    // and IEPS are already in `r` (a capture that splits an IEPS out of the
    // price works those two itself).  The IVA withheld is a share of the IVA
    // charged (LIVA art. 1-A, RLIVA art. 3: two thirds is 10.6667 % of the
    // same value 16 % is charged on; freight's 4 % is of the value too), so
    // it has the IVA's base; the ISR and local withholdings the subtotal.
    static void completaLinea(ImportesLinea &r, const LineaFactura &tasas, int decimales = 2);

    // The IVA withheld as two thirds of the IVA charged on `base` at
    // `porcIVA` percent (RLIVA art. 3), at the decimals, from the exact
    // product: base x porcIVA x 2 / 300, never through a rounded 10.6667 %
    // or 10.6666667 %.  Every window that withholds two thirds works it here.
    static Currency dosTerciosIVA(Currency base, Currency porcIVA, int decimales = 2) {
        return multiplica(base, porcIVA + porcIVA, decimales, 300);
    }

    void limpia() { lineas_.clear(); }
    void agrega(const ImportesLinea &linea) { lineas_.push_back(linea); }
    void agrega(const LineaFactura &linea) { lineas_.push_back(calculaLinea(linea, decimales_)); }
    int lineas() const { return int(lineas_.size()); }

    // The document totals of the lines held.  Each line amount is first
    // brought to the document's decimals (a grid may hold more); rows with a
    // negative subtotal (a discount or return folded into the invoice) lower
    // the subtotal, and the retentions and IEPS are then scaled to the net
    // subtotal, while an IVA left at five cents or less by them is dropped.
    TotalesComprobante calcula() const;

    // "CIENTO DIECISEIS PESOS 50/100 M.N.": the whole part of the total in
    // words, the currency type, the cents and the currency's symbol, upper-cased.
    static QString TotalEnLetra(Currency total, const QString &tipoMoneda, const QString &simbolo);
    static int Centavos(Currency total);
    static QString CentavosTexto(Currency total);

    // a x b / divisor rounded half away from zero at the decimals, computed
    // from the exact product.
    static Currency multiplica(Currency a, Currency b, int decimales, int divisor = 1);

private:
    int decimales_;
    std::vector<ImportesLinea> lineas_;
};

}  // namespace qv::documents
