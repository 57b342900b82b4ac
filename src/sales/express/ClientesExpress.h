#pragma once

#include <QString>

class QWidget;
class ReceptorCliente;

// The customer dialogs of the express registers, opened by `ventana` under
// its caller key: the search lists the customers of `idMoneda` (its caption
// the company's name and the currency's symbol), the master creates one in
// that currency; freight companies deal with senders ("Remitente").  Each
// hands the customer back to `receptor` as it closes.
namespace qv::sales {

struct DialogoClientesExpress {
    QWidget *ventana = nullptr;
    ReceptorCliente *receptor = nullptr;
    QString origen;
    int idMoneda = 0;
    QString tipoMoneda = QStringLiteral("Pesos");
    bool remitente = false;
};

void abreBusquedaClientesExpress(const DialogoClientesExpress &d);
void abreAltaClienteExpress(const DialogoClientesExpress &d);

// True for the company keys of freight companies.
bool esEmpresaFletera();

}  // namespace qv::sales
