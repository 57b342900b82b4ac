#pragma once

#include "documents/FilaConsulta.h"
#include "platform/db/Query.h"
#include "platform/money/Currency.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Lista.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>

#include <utility>

// The customer group of the sales windows that keep the same controls
// (number, name, RFC, address, location, credit): the stored customer of the
// row `q` stands on shown in it, or the group emptied when there is none.
// `pais` is the window's country list.
namespace qv::sales {

// The PEMEX refinery as a customer, by its name: "Pemex Refinación", or
// upper-cased with or without the accent.  Its documents take the PEMEX
// detail block and a fixed-width font.
inline bool esPemexRefinacion(const QString &nombre) {
    const QString n = nombre.trimmed();
    const QString m = n.toUpper();
    return n == QStringLiteral("Pemex Refinación") || m == QStringLiteral("PEMEX REFINACIÓN") ||
           m == QStringLiteral("PEMEX REFINACIóN") || m == QStringLiteral("PEMEX REFINACION");
}

// Any PEMEX customer whose lines carry the PEMEX detail block: the refinery
// and "PETROLEOS MEXICANOS".
inline bool llevaDetallePemex(const QString &nombre) {
    return esPemexRefinacion(nombre) || nombre.trimmed().toUpper() == QStringLiteral("PETROLEOS MEXICANOS");
}

template <class U>
void muestraClienteEnGrupo(U *u, QComboBox *pais, const db::Query *q) {
    if (!q) {
        for (QLineEdit *e :
             {u->edtNomCliente, u->edtRFCCliente, u->edtCalle, u->edtNumExt, u->edtNumInt, u->edtColonia, u->edtCP,
              u->edtCiudad, u->edtDelegacion, u->edtEstado, u->edtLimiteCredito, u->edtCreditoDisponible})
            e->clear();
        u->mmoUbicacion->clear();
        pais->setCurrentIndex(pais->findText(QStringLiteral("México")));
        u->btnModificarCte->hide();
        return;
    }
    u->btnModificarCte->show();
    u->edtNomCliente->setText(qv::documents::textoCampo(*q, "nomcliente"));
    u->edtRFCCliente->setText(qv::documents::textoCampo(*q, "rfc"));
    u->edtCalle->setText(qv::documents::textoCampo(*q, "domicilio"));
    u->edtNumExt->setText(qv::documents::textoCampo(*q, "numexterior"));
    u->edtNumInt->setText(qv::documents::textoCampo(*q, "numinterior"));
    u->edtColonia->setText(qv::documents::textoCampo(*q, "colonia"));
    u->edtCiudad->setText(qv::documents::textoCampo(*q, "localidad"));
    u->edtDelegacion->setText(qv::documents::textoCampo(*q, "delegacion"));
    u->edtCP->setText(qv::documents::textoCampo(*q, "codigopostal"));
    u->edtEstado->setText(qv::documents::textoCampo(*q, "estado"));
    u->mmoUbicacion->setPlainText(QStringLiteral("ubicada en ") + qv::documents::textoCampo(*q, "domicilio") +
                                  QStringLiteral(" No. ") + qv::documents::textoCampo(*q, "numexterior") + QLatin1Char(' ') +
                                  qv::documents::textoCampo(*q, "numinterior") + QStringLiteral(", de esta ciudad"));
    pais->setCurrentIndex(pais->findText(qv::documents::textoCampo(*q, "pais"), Qt::MatchFixedString));
}

// The customer's number as typed in `numero`: false when there is none to
// look up, with the focus where the clerk goes on (the search button for a
// blank field, the field itself for a text that is no whole number, already
// told why).
inline bool numeroClienteTecleado(QLineEdit *numero, QWidget *buscar, int &num) {
    if (numero->text().trimmed().isEmpty()) {
        num = 0;
        buscar->setFocus();
        return false;
    }
    if (!qv::ui::enteroDe(numero, num)) {
        numero->setFocus();
        return false;
    }
    return true;
}

// What a sales document takes of the customer's record the query stands on
// (ClientesporNum): his ids, RFC, country as the record spells it, credit
// limit and delivery and prompt-payment terms.
struct ClienteDeVenta {
    int id = 0, idCuenta = 0;
    QString rfc, pais;
    qv::Currency limiteCredito, diasCondEntrega, diasProntoPago, descProntoPago;
};
inline ClienteDeVenta clienteDeVenta(const db::Query &q) {
    ClienteDeVenta c;
    c.id = documents::enteroCampo(q, "idcliente");
    c.idCuenta = documents::enteroCampo(q, "idcuentacontable");
    c.rfc = documents::textoCampo(q, "rfc");
    c.pais = documents::textoCampo(q, "pais");
    c.limiteCredito = documents::importeCampo(q, "limitecredito");
    c.diasCondEntrega = documents::importeCampo(q, "diascondentrega");
    c.diasProntoPago = documents::importeCampo(q, "diasprontopago");
    c.descProntoPago = documents::importeCampo(q, "descprontopago");
    return c;
}

// The payment data the customer's record keeps (ClientesMetPago): how he
// pays and from which account, and the CFDI keys and terms proposed for his
// documents; `hallado` false when he has none stored.
struct PagoDeCliente {
    bool hallado = false;
    QString metodoPago, numCtaPago, cveUsoCFDI, cveFormaPago, cveMetodoPago, condPago;
};
inline PagoDeCliente pagoDeCliente(db::Query &q, int idCliente) {
    PagoDeCliente p;
    q.close();
    q.bind(QStringLiteral("pIDCliente"), idCliente);
    q.open();
    p.hallado = !q.eof();
    if (p.hallado)
        for (const auto &[campo, texto] : {std::pair{"metodopago", &p.metodoPago}, {"numctapago", &p.numCtaPago},
                                           {"cveusocfdi", &p.cveUsoCFDI}, {"cveformapago", &p.cveFormaPago},
                                           {"cvemetodopago", &p.cveMetodoPago}, {"condpago", &p.condPago}})
            *texto = documents::textoCampo(q, campo);
    q.close();
    return p;
}
// The windows that list payment methods by name: the customer's method
// chosen in `metodo` (the first entry when he has none or it is not
// listed) and his account shown in `cuenta` when he has a method.
inline void muestraMetodoPago(const PagoDeCliente &p, QComboBox *metodo, const qv::ui::Lista &nombres,
                              QLineEdit *cuenta) {
    metodo->setCurrentIndex(0);
    if (p.metodoPago.trimmed().isEmpty()) return;
    const int i = nombres.indexOf(p.metodoPago);
    if (i >= 0) metodo->setCurrentIndex(i);
    cuenta->setText(p.numCtaPago);
}

// The customer's name and address fields open to typing (the public at
// large, whose document names its buyer) or kept as his record has them.
template <class U>
void datosClienteEditables(U *u, bool editable) {
    for (QLineEdit *e : {u->edtNomCliente, u->edtCalle, u->edtNumExt, u->edtNumInt, u->edtColonia, u->edtCiudad,
                         u->edtDelegacion, u->edtEstado, u->edtCP})
        e->setReadOnly(!editable);
}

}  // namespace qv::sales
