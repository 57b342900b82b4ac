/*
 * Works out what is left of a driver's expenses after the advances applied, and gathers the
 * reasons why the settlement can't be saved. The check adds up the receipts with SumaCaja, feeds
 * that total and the advances to the totals calculation, and tests the result against what was
 * captured. RevisaFilasCaja checks the receipt rows, with filaLiq supplying the row wording. No
 * state is kept between calls.
 */
#include "payments/cajachica/Liquidacion.h"

using qv::Currency;

namespace qv::cajachica {

namespace {

const QString kDeudores = QStringLiteral("DEUDORES VARIOS");
const QString kDocumentos = QStringLiteral("DOCUMENTOS POR COBRAR");

QString filaLiq(int n) {
    return QStringLiteral("Fila (") + QString::number(n) + QStringLiteral("). ");
}

}  // namespace

// Exact match after trimming, and case counts, so a name in lower case is not accepted.
bool EsCuentaDeAnticipo(const QString &nomCtaMayor) {
    const QString n = nomCtaMayor.trimmed();
    return n == kDeudores || n == kDocumentos;
}

TotalesLiquidacion CalculaLiquidacion(Currency totalGastos, const QVector<AnticipoCaja> &anticipos) {
    TotalesLiquidacion t;
    t.gastos = totalGastos;
    for (const AnticipoCaja &a : anticipos) {
        // Counts an advance of whatever account, while the balance below subtracts only the two
        // known ones. Expenses of 1000 with 600 from kDeudores and 300 from kDocumentos give 900
        // applied and a balance of 100.
        t.aplicado += a.importe;
        const QString n = a.nomCtaMayor.trimmed();
        if (n == kDeudores) t.antGastos += a.importe;
        if (n == kDocumentos) t.cobroGuias += a.importe;
    }
    t.saldoCargo = t.gastos - t.antGastos - t.cobroGuias;
    return t;
}

QString RevisaLiquidacion(const CajaChica &c, const CapturaLiquidacion &k) {
    const TotalesCaja sumas = SumaCaja(c.Recibos);
    const TotalesLiquidacion t = CalculaLiquidacion(sumas.total, c.Anticipos);
    QString m;
    if (c.IDChofer <= 0) m += QStringLiteral("Seleccione el chofer. ");
    if (!k.hayImporte) m += QStringLiteral("Debe capturar el importe a liquidar. ");
    // Exactly zero passes: the advances then cover the expenses in full.
    if (t.saldoCargo < Currency())
        m += QStringLiteral(
            "No debe haber saldo negativo de la liquidación, favor de aplicar solo los anticipos "
            "necesarios para saldar la liquidación. ");
    if (sumas.total != k.importe)
        m += QStringLiteral("El importe de la liquidación no concuerda con el desglose de los gastos. ");
    if (sumas.subtotal <= Currency()) m += QStringLiteral("El subtotal debe ser mayor a 0 (cero). ");
    if (sumas.total <= Currency()) m += QStringLiteral("El total de la liquidación debe ser mayor a 0 (cero). ");
    if (k.importe - sumas.total != Currency()) m += QStringLiteral("El saldo debe ser igual a 0 (cero). ");
    if (c.NumCajaChica < 1) m += QStringLiteral("Seleccione correctamente el número de liquidación. ");
    if (!k.errorPeriodo.isEmpty()) m += k.errorPeriodo;
    for (const QString &l : RevisaFilasCaja(c.Recibos, filaLiq)) m += l;
    for (int i = 0; i < c.Anticipos.size(); ++i) {
        const AnticipoCaja &a = c.Anticipos[i];
        // Rows without a positive amount need no account, so blank rows raise no message.
        if (a.importe <= Currency()) continue;
        if (a.idSubCta < 1) m += QStringLiteral("No está seleccionada la cuenta para el anticipo. ") + filaLiq(i + 1);
        // A balance of any other account would count in the total applied and
        // not in the balance: the entry would not add up.
        else if (!EsCuentaDeAnticipo(a.nomCtaMayor))
            m += QStringLiteral("El anticipo no es de Deudores varios ni de Documentos por cobrar. ") + filaLiq(i + 1);
    }
    // The creditor account matters only when something is still owed to the driver; a settlement
    // fully covered by advances can do without it.
    if (t.saldoCargo > Currency() && k.idAcreedores < 1)
        m += QStringLiteral("No se encuentra la cuenta de mayor de Acreedores diversos. ");
    return m;
}

}  // namespace qv::cajachica
