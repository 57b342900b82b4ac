/*
 * Fills the RFC combo box with its three parallel lists and opens the dialog that registers a new
 * RFC. The combo's index is the key to all four, so they must be cleared, extended and reordered
 * together.
 */
#include "payments/ListaRFC.h"

#include "accounting/polizas/TfrmAltaRFC.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"

#include <QPushButton>

namespace qv::payments {

void LlenaListaRFC(QComboBox *rfc, qv::ui::Lista &ids, qv::ui::Lista &tipos, qv::ui::Lista &nombres) {
    rfc->clear();
    ids.clear();
    tipos.clear();
    nombres.clear();
    const auto agrega = [&](const QString &texto, const QString &id, const QString &tipo, const QString &nombre) {
        rfc->addItem(texto);
        ids.add(id);
        tipos.add(tipo);
        nombres.add(nombre);
    };
    // Three items carry id "0", so the id alone does not tell them apart. With two RFCs in the
    // table, indexes 0 and 1 are fixed, 2 and 3 are the RFCs and 4 is "[Alta RFC]".
    agrega(QString(), QStringLiteral("0"), QString(), QString());
    agrega(QStringLiteral("(Ninguno)"), QStringLiteral("0"), QStringLiteral("Ninguna"), QStringLiteral("Ninguno"));
    qv::db::Query q(func->Conexion(), QStringLiteral(" SELECT idrfc, RTRIM(LTRIM(rfc)) AS rfc, tipopersona, nombre  "
                                                     "FROM   rfc  ORDER BY RTRIM(LTRIM(rfc))"));
    for (q.open(); !q.eof(); q.next())
        agrega(q.field(QStringLiteral("rfc")).asString(), q.field(QStringLiteral("idrfc")).asString(),
               q.field(QStringLiteral("tipopersona")).asString(), q.field(QStringLiteral("nombre")).asString());
    agrega(QStringLiteral("[Alta RFC]"), QStringLiteral("0"), QString(), QString());
}

void AbreAltaRFC(QWidget *receptor, const QString &origen, const QString &tipoPersona, const QString &rfcPropuesto) {
    auto *f = new TfrmAltaRFC(receptor);
    // The dialog frees itself on close, so no pointer to it may be kept past that.
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->setWindowTitle(dbmAdministrativo->RazonSocial.toUpper() + QStringLiteral("  -  ALTA RFC "));
    f->Origen = origen;
    f->TipoPersona = tipoPersona;
    f->RFCPropuesto = rfcPropuesto;
    // Without a button of that name findChild gives null and the caption stays.
    if (auto *guardar = f->findChild<QPushButton *>(QStringLiteral("btnGuardar")))
        guardar->setText(QStringLiteral("&Aplicar"));
    f->show();
}

}  // namespace qv::payments
