#pragma once

#include "documents/FilaConsulta.h"
#include "platform/db/Query.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>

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

}  // namespace qv::sales
