// The import window in the program as it really starts: the start-up's own
// objects, the login typed and clicked, the menu item "Alta Archivos" of
// "CONFIGURACION", a product-key workbook loaded and saved with the mouse,
// and "&Salir" giving the menu back.
#include "app/Arranque.h"
#include "data/TdbmAdministrativo.h"
#include "database/DemoData.h"
#include "import/ModeloArchivo.h"
#include "import/TfrmAltaArchivos.h"
#include "platform/db/Query.h"
#include "shell/TfrmPassword.h"
#include "shell/menu/TfrmMenuPublico.h"
#include "tests/support/DesdeArranque.h"
#include "ui_TfrmAltaArchivos.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

using qv::database::DemoData;

class AltaArchivosDesdeArranque : public qv::test::DesdeArranqueTest {
protected:
    void TearDown() override {
        // A test that stops at a failed ASSERT leaves its window open, so it is deleted here,
        // before the base class takes down what the start-up built. After a full run "&Salir" has
        // already destroyed the window, and this line then relies on frmAltaArchivos being null.
        delete frmAltaArchivos;
        DesdeArranqueTest::TearDown();
    }
};

TEST_F(AltaArchivosDesdeArranque, OpensFromTheMenuLoadsSavesAndGivesTheMenuBack) {
    entra(DemoData::Contador);
    ASSERT_NE(frmMenuPublico, nullptr) << dlg->texts().join(u'\n').toStdString();
    QAction *item = frmMenuPublico->Item(QStringLiteral("mniAltaArchivos"));
    ASSERT_NE(item, nullptr);
    item->trigger();
    ASSERT_NE(frmAltaArchivos, nullptr);
    // A QPointer turns null by itself when the window is destroyed, which is what the check after
    // "&Salir" reads.
    QPointer<TfrmAltaArchivos> w = frmAltaArchivos;
    EXPECT_TRUE(w->windowTitle().endsWith(QStringLiteral("  -  ALTA DE ARCHIVOS"))) << w->windowTitle().toStdString();
    EXPECT_FALSE(frmMenuPublico->isVisible());
    EXPECT_EQ(w->ui->cbxTipoArchivo->currentIndex(), 0);
    EXPECT_TRUE(w->ui->chkVerificaCte->isChecked());

    QComboBox *tipo = w->ui->cbxTipoArchivo;
    // findText gives -1 for a missing entry and the box stands at 0, so i > 0 is what lets the
    // Down keys below reach it.
    const int i = tipo->findText(QStringLiteral("Catálogo de Productos y Servicios"));
    ASSERT_GT(i, 0);
    tipo->setFocus();
    while (tipo->currentIndex() < i) QTest::keyClick(tipo, Qt::Key_Down);
    QTest::keyClick(tipo, Qt::Key_Return);
    EXPECT_EQ(w->focusWidget(), w->ui->edtArchivo);
    EXPECT_EQ(w->Archivo()->celda(1, 0), QStringLiteral("CLAVE"));

    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("claves.csv"));
    {
        // The block closes the file, and so flushes it, before the window reads it.
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("CLAVE,DESCRIPCION\n99999961,Clave desde el menú\n");
    }
    // The answer is set before the click that asks for a file.
    dlg->answerFile(ruta);
    QTest::mouseClick(w->ui->btnSelArchivo, Qt::LeftButton);
    EXPECT_EQ(w->ui->edtArchivo->text(), ruta);
    QTest::mouseClick(w->ui->btnGuardarenGrid, Qt::LeftButton);
    QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton);
    EXPECT_EQ(dlg->unscripted(), 0) << dlg->texts().join(u'\n').toStdString();
    {
        qv::db::Query q(
            dbmAdministrativo->cnnAdministrativo,
            QStringLiteral("SELECT descripcion FROM \"cat claveprodserv\" WHERE claveprodserv = '99999961'"));
        q.open();
        ASSERT_FALSE(q.eof());
        EXPECT_EQ(q.field(QStringLiteral("descripcion")).asString(), QStringLiteral("Clave desde el menú"));
    }
    QTest::mouseClick(w->ui->btnSalir, Qt::LeftButton);
    QCoreApplication::sendPostedEvents();
    // Outside an event loop the general call above leaves deleteLater requests queued; naming
    // DeferredDelete carries them out, so w can be null on the next line.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_TRUE(frmMenuPublico->isVisible());
}

}  // namespace
