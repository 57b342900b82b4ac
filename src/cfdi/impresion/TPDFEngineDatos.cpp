/*
 * Looks up the Spanish description of a payment-form key in a fixed table held in memory. The
 * database-backed source falls back on it when its own lookup gives an empty text, so the
 * description can be printed with or without a company database.
 */
#include "cfdi/impresion/TPDFEngineDatos.h"

#include <QHash>

// The SAT's catalogue c_FormaPago, used when no database answers.
QString TPDFEngineDatos::DescFormaPagoPorClave(const QString &clave) {
    // Built on the first call and reused afterwards. The keys are texts, so the leading zero
    // counts: "01" finds Efectivo, while "1" finds nothing.
    static const QHash<QString, QString> formas = {
        {QStringLiteral("01"), QStringLiteral("Efectivo")},
        {QStringLiteral("02"), QStringLiteral("Cheque nominativo")},
        {QStringLiteral("03"), QStringLiteral("Transferencia electrónica de fondos")},
        {QStringLiteral("04"), QStringLiteral("Tarjeta de crédito")},
        {QStringLiteral("05"), QStringLiteral("Monedero electrónico")},
        {QStringLiteral("06"), QStringLiteral("Dinero electrónico")},
        {QStringLiteral("08"), QStringLiteral("Vales de despensa")},
        {QStringLiteral("12"), QStringLiteral("Dación en pago")},
        {QStringLiteral("13"), QStringLiteral("Pago por subrogación")},
        {QStringLiteral("14"), QStringLiteral("Pago por consignación")},
        {QStringLiteral("15"), QStringLiteral("Condonación")},
        {QStringLiteral("17"), QStringLiteral("Compensación")},
        {QStringLiteral("23"), QStringLiteral("Novación")},
        {QStringLiteral("24"), QStringLiteral("Confusión")},
        {QStringLiteral("25"), QStringLiteral("Remisión de deuda")},
        {QStringLiteral("26"), QStringLiteral("Prescripción o caducidad")},
        {QStringLiteral("27"), QStringLiteral("A satisfacción del acreedor")},
        {QStringLiteral("28"), QStringLiteral("Tarjeta de débito")},
        {QStringLiteral("29"), QStringLiteral("Tarjeta de servicios")},
        {QStringLiteral("30"), QStringLiteral("Aplicación de anticipos")},
        {QStringLiteral("31"), QStringLiteral("Intermediario pagos")},
        {QStringLiteral("99"), QStringLiteral("Por definir")}};
    // Spaces around the key are dropped, so " 03 " still matches. A key outside the table, such as
    // "07" or an empty one, gives an empty string and no error.
    return formas.value(clave.trimmed());
}
