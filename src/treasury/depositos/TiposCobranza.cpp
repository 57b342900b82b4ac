#include "treasury/depositos/TiposCobranza.h"

#include <iterator>

namespace qv::depositos {
namespace {

// The main list of the capture window.  "Otros depósitos" stands for the
// types of its second list, which follow it on any account.
const TipoCobranza tiposDepositos[] = {
    {"Facturas", Panel::Facturas, "grpFacturas", false, true},
    // A note in pesos may be paid from a dollar account (its saver converts it).
    {"Notas de cargo", Panel::NotasCargo, "gbxNotasCargo", false, true},
    {"Facturas por Factoraje M.N.", Panel::FactorajeMN, "gbxFacFactorajeMN", true, false},
    {"Facturas por Factoraje MN", Panel::FactorajeMN, "gbxFacFactorajeMN", true, false},
    {"Facturas por Factoraje Dlls", Panel::FactorajeDlls, "gbxFacFactorajeDlls", true, false},
    {"Facturas por Factoraje DLLS", Panel::FactorajeDlls, "gbxFacFactorajeDlls", true, false},
    {"Recibos", Panel::Recibos, "grpRecibos", true, false},
    {"Remisiones", Panel::Remisiones, "pgcCobranzas", true, true},
    {"Traspaso Cta.", Panel::Traspaso, "grpTrasCtaCH", true, false},
    {"Anticipo de clientes", Panel::Anticipos, "grpAnticipoClientes", true, false},
    {"Otros depósitos", Panel::OtrosDepositos, "gbxOtrosDepositos", false, false},
};

}  // namespace

const TipoCobranza *tipoCobranza(const QString &nombre) {
    const QString n = nombre.trimmed();
    for (const TipoCobranza &t : tiposDepositos)
        if (n == QString::fromUtf8(t.nombre)) return &t;
    return nullptr;
}

QString admisionTipo(const QString &nombre, bool cuentaEnPesos) {
    const TipoCobranza *t = tipoCobranza(nombre);
    if (t && t->soloPesos && !cuentaEnPesos)
        return QStringLiteral("Sólo se pueden pagar facturas capturadas en dólares con este tipo de banco");
    return {};
}

bool permiteRecibosFiscal(const QString &claveEmpresa) {
    const QString c = claveEmpresa.trimmed().toUpper();
    return c == QLatin1String("AGENCIA VIAJES") || c == QLatin1String("VIAJES");
}

bool esEfectivo(const QString &formaPago) {
    return formaPago.trimmed() == QLatin1String("Efectivo");
}

bool esTransferencia(const QString &formaPago) {
    return formaPago.trimmed().toUpper() == QLatin1String("TRANSFERENCIA");
}

}  // namespace qv::depositos
