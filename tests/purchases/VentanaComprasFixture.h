#pragma once

// The supplier invoice window open on the demo firm, for the window tests:
// the company is a legal person, and its administrative expenses (601),
// offered to suppliers of goods by the demo data, are offered to foreign
// suppliers too.
#include "data/Tqry.h"
#include "purchases/TfrmAltaFacProvCFDI.h"
#include "tests/data/TfuncFixture.h"
#include "tests/support/ScriptedDialogs.h"
#include "ui_TfrmAltaFacProvCFDI.h"

#include <QPointer>
#include <QTest>

namespace qv::test {

class VentanaComprasFixture : public TfuncDb {
protected:
    void SetUp() override {
        TfuncDb::SetUp();
        if (IsSkipped()) return;
        qry_ = std::make_unique<Tqry>();
        qry = qry_.get();
        dbm().RazonSocial = QStringLiteral("Empresa Demo");
        dbm().RFCEmpresa = QStringLiteral("EKU9003173C9");
        dbm().TipoPersona = QStringLiteral("Moral");
        dlg = std::make_unique<qv::ui::ScriptedDialogs>();
        business().execute(QStringLiteral(
            "UPDATE \"cuentas contables filtro\" SET filtroprovextranjeros = 1 WHERE "
            "idcuentacontable IN (SELECT idcuentacontable FROM \"catalogo cuentas contables\" WHERE idempresa = 1 "
            "AND numcuentacontable IN ('601', '601.1'))"));
        w = new TfrmAltaFacProvCFDI;
        w->show();
    }
    void TearDown() override {
        if (w) delete w.data();
        dlg.reset();
        qry = nullptr;
        qry_.reset();
        TfuncDb::TearDown();
    }
    // Chooses an entry as the user does (the list's activated signal).
    void elige(QComboBox *c, int i) {
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    void escribe(QLineEdit *e, const QString &t) {
        e->setFocus();
        e->clear();
        QTest::keyClicks(e, t);
    }

    std::unique_ptr<Tqry> qry_;
    std::unique_ptr<qv::ui::ScriptedDialogs> dlg;
    QPointer<TfrmAltaFacProvCFDI> w;
};

}  // namespace qv::test
