#pragma once

// The waybill window on the demo firm, opened from the menu's registry as
// the menu opens it, for the window tests.
#include "data/Tfnc.h"
#include "data/Tqry.h"
#include "freight/TfrmAltaGuiaV33.h"
#include "shell/VentanasRegistro.h"
#include "tests/data/TfuncFixture.h"
#include "tests/support/ScriptedDialogs.h"
#include "ui_TfrmAltaGuiaV33.h"

#include <QPointer>
#include <QTest>

namespace qv::test {

class VentanaGuiaFixture : public TfuncDb {
protected:
    void SetUp() override {
        TfuncDb::SetUp();
        if (IsSkipped()) return;
        qry_ = std::make_unique<Tqry>();
        qry = qry_.get();
        fnc_ = std::make_unique<Tfnc>();
        fnc = fnc_.get();
        dbm().RazonSocial = QStringLiteral("Empresa Demo");
        dbm().RFCEmpresa = QStringLiteral("EKU9003173C9");
        dlg = std::make_unique<qv::ui::ScriptedDialogs>();
        menu = std::make_unique<QWidget>();
    }
    void TearDown() override {
        if (w) delete w.data();
        menu.reset();
        dlg.reset();
        fnc = nullptr;
        fnc_.reset();
        qry = nullptr;
        qry_.reset();
        TfuncDb::TearDown();
    }
    void abre(bool consulta, const char *version, bool cartaPorte, const QString &titulo = {}) {
        menu->show();
        QWidget *v = qv::shell::VentanasRegistro::abre(QStringLiteral("TfrmAltaGuiaV33"), menu.get(), titulo,
                                                       {{"EsElectronica", true},
                                                        {"ModoConsulta", consulta},
                                                        {"VersionCFDI", QString::fromLatin1(version)},
                                                        {"ConCartaPorte", cartaPorte}});
        w = static_cast<TfrmAltaGuiaV33 *>(v);
        QApplication::setActiveWindow(w);
    }
    // Chooses an entry as the user does (the list's activated signal).
    void elige(QComboBox *c, const QString &texto) {
        const int i = c->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    void escribe(QLineEdit *e, const QString &t) {
        e->setFocus();
        e->clear();
        QTest::keyClicks(e, t);
    }

    std::unique_ptr<Tqry> qry_;
    std::unique_ptr<Tfnc> fnc_;
    std::unique_ptr<qv::ui::ScriptedDialogs> dlg;
    std::unique_ptr<QWidget> menu;
    QPointer<TfrmAltaGuiaV33> w;
};

}  // namespace qv::test
