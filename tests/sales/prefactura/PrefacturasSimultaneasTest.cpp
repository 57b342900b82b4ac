// Two clerks saving a pre-invoice at once, each in a process of his own with
// the window open on the same proposed folio: both documents are stored under
// distinct folios and the one who lost the folio is told the one his
// pre-invoice took.
#include "platform/db/Numbering.h"
#include "sales/prefactura/TfrmAltaPrefactura.h"
#include "shell/VentanasRegistro.h"
#include "tests/pickers/ProductosFixture.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/SesionHijo.h"
#include "tests/support/Simultaneos.h"
#include "tests/support/Teclado.h"
#include "ui_TfrmAltaPrefactura.h"

#include <QDir>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Runs the pre-invoice window in two child processes and checks from the parent what both left in
// the database. The parent hands each child a newline-separated list through this variable, and
// the child opens its session from it and takes the shared folder and its own mark. Each child
// fills the form, meets the other just before saving and leaves its dialog texts in the folder.
// The parent then reads those texts and counts the stored rows.
const char *const VariablePrefacturaHijo = "QV_PREFACTURAS_HIJO";

// Run only as a child process of the test below.
TEST(PrefacturasHijo, Guarda) {
    const QStringList destino = qEnvironmentVariable(VariablePrefacturaHijo).split(u'\n');
    // Unset, the variable splits into a list with one empty entry, so a normal run of the whole
    // suite skips here. Entries 5 and 6 are read below, hence the minimum of seven.
    if (destino.size() < 7) GTEST_SKIP() << "solo como proceso hijo";
    qv::test::SesionHijo sesion(destino);
    sesion.dbm.TipoPersona = QStringLiteral("Moral");
    const QDir carpeta(destino[5]);
    const QString yo = destino[6];
    const QString ruta = carpeta.path() + QLatin1Char('/');
    TfrmAltaPrefactura::CarpetaPrograma = [ruta] { return ruta; };
    {
        qv::ui::ScriptedDialogs dlg;
        QWidget menu;
        menu.show();
        QPointer<QWidget> v = qv::shell::VentanasRegistro::abre(
            QStringLiteral("TfrmAltaPrefactura"), &menu, QStringLiteral("  -  PREFACTURA"),
            {{QStringLiteral("TipoMoneda"), QStringLiteral("Pesos")},
             {QStringLiteral("TipoDocumento"), QStringLiteral("Prefactura")},
             {QStringLiteral("PermiteConsulta"), true},
             {QStringLiteral("VersionCFDI"), QStringLiteral("4.0")}});
        ASSERT_TRUE(v);
        auto *w = static_cast<TfrmAltaPrefactura *>(v.data());
        auto *u = w->ui.get();
        // Read before anything is typed: this is the folio shown on opening, which the parent
        // expects to be PF1 in both children.
        const QString propuesto = u->edtNumPrefactura->text();
        qv::test::escribeComoUsuario(u->edtNumCliente, QStringLiteral("2"));
        QTest::keyClick(u->edtNumCliente, Qt::Key_Return);
        ASSERT_GT(w->IDCliente, 0);
        // Picks by key, not by visible text: the key list runs parallel to the combo's entries, so
        // a key's index is also the entry's index.
        const auto elige = [](QComboBox *c, const qv::ui::Lista &claves, const char *clave) {
            c->setCurrentIndex(claves.indexOf(QString::fromLatin1(clave)));
        };
        elige(u->cbxMetodoPago, w->cbxCveMetodoPago, "PUE");
        elige(u->cbxFormaPago, w->cbxCveFormaPago, "03");
        elige(u->cbxUsoCFDI, w->cbxCveUsoCFDI, "G03");
        // The customer's concept 5 by its code, on the first sales subaccount.
        qv::test::escribeComoUsuario(u->edtNumRedaccion, QStringLiteral("5"));
        QTest::keyClick(u->edtNumRedaccion, Qt::Key_Return);
        qv::test::escribeComoUsuario(u->edtCodCta, QStringLiteral("1"));
        QTest::keyClick(u->edtCodCta, Qt::Key_Return);
        qv::test::escribeComoUsuario(u->edtCantidadServ, QStringLiteral("1"));
        qv::test::escribeComoUsuario(u->edtPrecioServ, QStringLiteral("100"));
        QTest::mouseClick(u->btnAgregarRedaccion, Qt::LeftButton);
        // One unit at 100 plus 16 % tax gives 116.00; with any other total the line did not go in
        // as typed, and the dialog texts are printed to help find out why.
        ASSERT_EQ(u->edtTotal->text(), QStringLiteral("116.00")) << dlg.texts().join(u'|').toStdString();
        // The meeting point stands after the form is full and before the save. If one child saved
        // before the other had opened, the second would be offered the next folio and there would
        // be no clash to test.
        qv::test::esperaAlOtroEmpleado(carpeta.path(), yo, propuesto);
        QTest::mouseClick(u->btnGuardar, Qt::LeftButton);
        qv::test::dejaTextosEmpleado(carpeta.path(), yo, propuesto, dlg.texts());
        w->IDCliente = 0;
        delete v.data();
    }
    TfrmAltaPrefactura::CarpetaPrograma = [] { return qv::db::Connection::workFolder(); };
}

// The parent: the demo firm with customer 2's concept 5 carrying a SAT key of
// the company's list, as the window tests have it.
class PrefacturasSimultaneas : public qv::test::ProductosTest {
protected:
    void SetUp() override {
        ProductosTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        const int id = concepto(5, QStringLiteral("Servicio de consultoría"), idCliente(2), idCuenta, 100);
        ASSERT_GT(id, 0);
        sqlFirm(
            QStringLiteral("UPDATE productos SET idcatalogoprodserv = (SELECT idcatalogoprodserv FROM "
                           "\"cat claveprodserv\" WHERE claveprodserv = '86121502'), idcatclaveunidad = (SELECT "
                           "idcatclaveunidad FROM \"cat claveunidad\" WHERE claveunidad = 'E48') WHERE idproducto = ") +
            QString::number(id));
    }
};

TEST_F(PrefacturasSimultaneas, TwoClerksAtOnceGetDistinctFoliosAndTheSecondIsTold) {
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QStringList fallas = qv::test::enDosEmpleados(endpoint(), QStringLiteral("PrefacturasHijo.Guarda"),
                                                        VariablePrefacturaHijo, carpeta.path());
    ASSERT_TRUE(fallas.isEmpty()) << fallas.join(QStringLiteral(" | ")).toStdString();
    QStringList avisos, guardados;
    for (int p = 0; p < 2; ++p) {
        QStringList lineas = qv::test::textosEmpleado(carpeta.path(), p);
        ASSERT_FALSE(lineas.isEmpty()) << p;
        // The first line is the folio the child was shown; taking it off leaves just the dialog
        // texts for the search below.
        EXPECT_EQ(lineas.takeFirst(), QStringLiteral("PF1"));
        for (const QString &l : lineas)
            if (l.startsWith(QStringLiteral("La Prefactura se guardó correctamente"))) guardados << l;
    }
    // One clerk kept the folio shown, the other was told the one taken.
    ASSERT_EQ(guardados.size(), 2) << guardados.join(u'|').toStdString();
    // Which child wins is not fixed, so the texts are sorted: the plain message is the beginning
    // of the longer one and comes first.
    guardados.sort();
    EXPECT_EQ(guardados, (QStringList{QStringLiteral("La Prefactura se guardó correctamente"),
                                      QStringLiteral("La Prefactura se guardó correctamente. ") +
                                          qv::db::Numbering::takenNotice(1, 2, QStringLiteral("la prefactura"))}));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM prefacturas WHERE folio IN ('PF1', 'PF2')")), 2);
    // This count and the next run over whole tables, so they hold only while the demo firm starts
    // without pre-invoices; each clerk adds one document with one detail line.
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(DISTINCT numprefactura) FROM prefacturas")), 2);
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"prefacturas detalles\"")), 2);
}

}  // namespace
