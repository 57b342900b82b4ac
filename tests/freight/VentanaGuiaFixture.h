/*
 * Builds what the waybill window needs in a fixed order: the database of the base fixture, the qry
 * and fnc helpers, the company's identity, scripted dialogs and a menu widget. A test then calls
 * abre(), which opens the window through the registry and fills w; nothing may use w before that.
 * From there elige and escribe drive the controls as a user would, while datosCartaPorte and idDe
 * work on the database directly. TearDown takes everything down in reverse, window first and
 * database last.
 */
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
        // A skip in the base SetUp only returns from that function, so without this check the
        // helpers would be built with no database behind them.
        if (IsSkipped()) return;
        qry_ = std::make_unique<Tqry>();
        // qry is a bare pointer that the code under test reads; qry_ owns the object. fnc and fnc_
        // are paired the same way.
        qry = qry_.get();
        fnc_ = std::make_unique<Tfnc>();
        fnc = fnc_.get();
        dbm().RazonSocial = QStringLiteral("Empresa Demo");
        dbm().RFCEmpresa = QStringLiteral("EKU9003173C9");
        dlg = std::make_unique<qv::ui::ScriptedDialogs>();
        menu = std::make_unique<QWidget>();
    }
    void TearDown() override {
        // The QPointer is null if the window has already been destroyed, so it is never deleted
        // twice. The window must go before the menu, the dialogs and the helpers it may still use.
        if (w) delete w.data();
        menu.reset();
        dlg.reset();
        // Cleared before the object is freed, so the shared pointer never dangles.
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
        // The cast is unchecked: it relies on the registry building this class for the name given
        // above.
        w = static_cast<TfrmAltaGuiaV33 *>(v);
        // Keyboard focus is only reported for the active window, and tests compare
        // QApplication::focusWidget().
        QApplication::setActiveWindow(w);
    }
    // The carrier's company catalogue entries with their stored values, which
    // the demo leaves to each test (the invoice's tests register their own);
    // the demo itself has the goods keys, the insurers, truck 1 and trailer 1.
    void datosCartaPorte() {
        auto sql = [this](const char *t) { business().execute(QString::fromUtf8(t)); };
        sql("INSERT INTO \"catcp clave unidad peso empresa\" (idempresa, idcatcpclaveunidadpeso, claveunidad, "
            "nomunidad) VALUES (1, 1, 'KGM', 'Kilogramo')");
        // The id is looked up by its key, so the insert does not depend on catalogue numbering; if
        // the key were absent, it would add no row and raise no error.
        sql("INSERT INTO \"catcp tipopermiso empresa\" (idempresa, idcatcptipopermiso, numpermiso) "
            "SELECT 1, idcatcptipopermiso, 'SCT-0001-2024' FROM \"catcp tipopermiso\" WHERE clavetipopermiso = "
            "'TPAF01'");
        sql("INSERT INTO \"catcp tipopermiso empresa\" (idempresa, idcatcptipopermiso, numpermiso) "
            "SELECT 1, idcatcptipopermiso, 'SCT-0002-2024' FROM \"catcp tipopermiso\" WHERE clavetipopermiso = "
            "'TPAF02'");
        sql("INSERT INTO \"catcp configautotransporte empresa\" (idempresa, idcatcpconfigauto, placavm, aniomodelovm) "
            "SELECT 1, idcatcpconfigauto, 'OTRA123', 2019 FROM \"catcp configautotransporte\" WHERE cveconfigauto = "
            "'C2'");
        // C3 is stored with an empty plate and year 0, in contrast to C2 with OTRA123 and 2019.
        sql("INSERT INTO \"catcp configautotransporte empresa\" (idempresa, idcatcpconfigauto, placavm, aniomodelovm) "
            "SELECT 1, idcatcpconfigauto, '', 0 FROM \"catcp configautotransporte\" WHERE cveconfigauto = 'C3'");
        sql("INSERT INTO \"catcp subtiporem empresa\" (idempresa, idcatcpsubtiporem, placarem) "
            "SELECT 1, idcatcpsubtiporem, '45RM7Z' FROM \"catcp subtiporem\" WHERE cvesubtiporem = 'CTR004'");
    }
    // Table and column names cannot be bound as parameters, so they are placed in the text and
    // must come from the test itself; only the value is bound.
    int idDe(const char *tabla, const char *id, const char *clave, const char *valor) {
        return int(uno(QStringLiteral("SELECT %1 FROM \"%2\" WHERE %3 = :v")
                           .arg(QString::fromLatin1(id), QString::fromLatin1(tabla), QString::fromLatin1(clave)),
                       {{"v", QString::fromLatin1(valor)}}));
    }
    // Chooses an entry as the user does (the list's activated signal).
    void elige(QComboBox *c, const QString &texto) {
        const int i = c->findText(texto);
        // A failed ASSERT leaves only this helper; the calling test continues.
        ASSERT_GE(i, 0) << texto.toStdString();
        c->setCurrentIndex(i);
        // setCurrentIndex does not emit activated, which Qt keeps for the user's own choice, so it
        // is sent by hand.
        emit c->activated(i);
    }
    void escribe(QLineEdit *e, const QString &t) {
        e->setFocus();
        e->clear();
        // Real key events make the field emit textEdited, which setText would not. No Return is
        // sent; a test that needs it presses it.
        QTest::keyClicks(e, t);
    }

    std::unique_ptr<Tqry> qry_;
    std::unique_ptr<Tfnc> fnc_;
    std::unique_ptr<qv::ui::ScriptedDialogs> dlg;
    std::unique_ptr<QWidget> menu;
    QPointer<TfrmAltaGuiaV33> w;
};

}  // namespace qv::test
