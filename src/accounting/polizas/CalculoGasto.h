#pragma once

// The arithmetic of the diary entry's expense panel and of applying supplier
// advances, kept apart from the window so each rule can be checked alone:
// retentions by the company's and the counterpart's person type, the split of
// a typed total into subtotal, IVA and withheld taxes, the retention accounts
// an expense posts to, and the spreading of an advance over invoices.

#include "platform/money/Currency.h"

#include <QString>
#include <QStringList>
#include <vector>

struct RetencionesGasto {
    bool Tiene = false;
    // IVA withheld as a percentage; 10.6666667 for fees and rent, held as
    // that decimal value, not as 32/3.
    double PorcIVA = 0;
    qv::Currency PorcISR;
    // Captions of the two withheld-amount edits.
    QString EtiquetaIVA = QStringLiteral("Ret. IVA");
    QString EtiquetaISR = QStringLiteral("Ret. ISR");
};

// What the panel's edits hold when the amounts are computed.  An empty edit
// reads as 0; the two flags say which edits were empty where that matters.
struct EntradaGasto {
    qv::Currency Subtotal, IVA, RetIVA, RetISR, IEPS, Total;
    bool RetIVAVacio = true;
    bool TotalVacio = true;
    // Set once the operator typed into an amount edit; the amounts are then
    // taken as typed and only the total is worked out.
    bool Tecleados = false;
    bool Flete = false;
    bool ParteExenta = false;
    // A gasoline expense: typed, its IVA at the rate gives the base and the
    // rest of the total is IEPS; not typed, the subtotal bears the rate
    // (PorcIVA is then the year's rate) and there is no IEPS.
    bool Gasolina = false;
    // The express purchase moves a rounding difference into the IVA only
    // when it is below 0.05 and the IVA above 0.04; a larger difference is
    // left for the capture check to refuse.
    bool AjusteAcotado = false;
    // The IVA rate chosen (16 for 16 %), 0 for an expense without IVA.
    qv::Currency PorcIVA;
    RetencionesGasto Retenciones;
};

struct ImportesGasto {
    // False when nothing was computed (no total typed and no typed amounts):
    // the edits stay as they are.
    bool Calculado = false;
    qv::Currency Subtotal, IVA, RetIVA, RetISR, IEPS, Total, SubtotalMasIVA;
    // Freight expenses: the freight proper and the other charges.
    qv::Currency Fletes, Otros;
    qv::Currency PorcIVA;
    double PorcRetIVA = 0;
    qv::Currency PorcRetISR;
};

struct FilaAnticipo {
    bool Pesos = true;
    // The invoice's balance to pay ("TOTAL").
    qv::Currency Total;
    // Written by the distribution: what this advance pays of the invoice,
    // and whether the advance reached the row before running out.
    qv::Currency Aplicado{};
    bool Alcanzada = false;
};

class CalculoGasto {
public:
    // Retentions of an expense: only a company of person type "Moral"
    // withholds, by the expense's fixed name and the counterpart's type.
    static RetencionesGasto Retenciones(const QString &tipoPersonaEmpresa, const QString &tipoPersonaRFC,
                                        const QString &nomFijoGasto);
    // Retentions of a supplier invoice's expense line (invoices in pesos of a
    // "Moral" company only): the rows apply in order, a later one overriding
    // what an earlier one set; a supplier in the simplified trust regime
    // ("Régimen Simplificado de Confianza") has 1.25 % of ISR withheld, and
    // scrap ("Chatarra") has all its IVA (porcIVA) withheld.
    static RetencionesGasto RetencionesCompra(const QString &tipoPersonaEmpresa, const QString &tipoPersonaProveedor,
                                              const QString &nomFijoGasto, const QString &regimenProveedor,
                                              qv::Currency porcIVA);
    // The database's split of an expense that carries IEPS (stpCalcDesgIEPS):
    // subtotal, IEPS, both withheld amounts and the IEPS rate of that total
    // (IVA as given) for the expense account.  False with the database's
    // text in error when the call fails; the amounts are then 0.
    static bool DesglosaIEPS(int idGasto, qv::Currency porcIVA, qv::Currency iva, qv::Currency total, ImportesGasto &s,
                             qv::Currency &porcIEPS, QString &error);
    // Subtotal, IVA, withheld taxes and total from the edits (expenses without
    // IEPS: the IEPS breakdown lies in the database).
    static ImportesGasto Calcula(const EntradaGasto &e);
    // Series (the characters before the first digit) and number (the rest,
    // 0 when it is not a whole number) of a typed invoice number.
    static void SeparaNumFactura(const QString &texto, QString &serie, int &numero);
    // Fixed name of the "IMPUESTOS POR PAGAR" subaccount an expense's IVA
    // withheld at that percentage goes to; empty when there is none.  The
    // supplier invoice (compras) posts 4 % to freight only when the expense's
    // name says so.
    static QString CuentaRetencionIVA(double porcentaje, const QString &nomFijoGasto, bool compras = false);
    // The same for ISR withheld; the supplier invoice (compras) also knows
    // the 1.25 % of the simplified regime; the payment window also sends
    // medical expenses (medicos) to the fees account.
    static QString CuentaRetencionISR(qv::Currency porcentaje, const QString &nomFijoGasto, bool compras = false,
                                      bool medicos = false);
    // Spreads one advance over the invoice rows: saldo is the advance's
    // balance in pesos, tasa its exchange rate (0 for a peso advance).  Writes
    // Aplicado in every row it reaches and returns the pesos applied.
    static qv::Currency DistribuyeAnticipo(qv::Currency saldo, qv::Currency tasa, std::vector<FilaAnticipo> &filas);
    // Converts a line typed in dollars to pesos at the exchange rate: every
    // part rounded to cents, the total worked out again (never below 0).
    // False when the converted parts do not add up to the converted total.
    static bool ConvierteAPesos(ImportesGasto &s, qv::Currency tipoCambio);
    // The gasoline expenses by fixed name (compared upper-cased).
    static bool EsGasolina(const QString &nomFijoGasto);
    // The retention rules of a supplier invoice's line for a "Moral"
    // company: the messages of every rule the line breaks (empty when it
    // passes).  fila is the line's number in the messages; resico is the
    // third expense that needs both retentions (the supplier invoice and the
    // express purchase name different ones).
    static QStringList RevisaRetenciones(const QString &tipoPersonaEmpresa, const QString &tipoPersonaProveedor,
                                         const QString &nomFijoGasto, qv::Currency retIVA, qv::Currency retISR,
                                         int fila, const QString &resico);
    // A percentage as the shortest decimal text ("16", "10.6666667").
    static QString TextoPorcentaje(double porcentaje);
};
