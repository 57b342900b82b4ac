// The third-party return window on the cash-basis year: the month's rows by
// group with the summary, the load-file lines of the statement variant, and
// the file written through the save dialog (nothing when it is cancelled).
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Modal.h"
#include "shell/VentanasRegistro.h"
#include "taxes/TfrmRepDecOpTerceros.h"
#include "tests/taxes/IVAFixture.h"
#include "ui_TfrmRepDecOpTerceros.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPointer>
#include <QTemporaryDir>

#include <map>

namespace {

class DecOpTercerosVentana : public qv::test::IVAFlujoDb {
protected:
    void SetUp() override {
        IVAFlujoDb::SetUp();
        if (IsSkipped()) return;
        anioIVA();
        // From 2025 a foreign party's line carries its tax id (field 4).
        exec(QStringLiteral("UPDATE proveedores SET rfc = '94-1234567' WHERE idproveedor = 903"), {});
        w = new TfrmRepDecOpTerceros;
        w->show();
    }
    void TearDown() override {
        delete w.data();
        IVAFlujoDb::TearDown();
    }
    void ejecuta(const char *mes) {
        w->ui->edtEjercicio->setText(QStringLiteral("2025"));
        w->ui->edtMes->setText(QString::fromLatin1(mes));
        w->edtMesExit();
        w->ui->btnGenArchivo->click();
    }
    QStringList fila(int r) const {
        ModeloRejilla *m = TfrmRepDecOpTerceros::Modelo(w->ui->grdDecOpTerEdo);
        QStringList l;
        for (int c = 0; c < 6; ++c) l << m->celda(c, r);
        return l;
    }
    QPointer<TfrmRepDecOpTerceros> w;
};

TEST_F(DecOpTercerosVentana, LosGruposDelMesYLasLineasDelArchivo) {
    EXPECT_TRUE(qv::shell::VentanasRegistro::registrada(QStringLiteral("TfrmRepDecOpTerceros")));
    ejecuta("3");
    EXPECT_EQ(fila(1).value(0), QStringLiteral("DEC. OPERACIONES CON TERCEROS MARZO 2025"));
    // The first record, in group 2, right under the headings, the foreign
    // supplier by its tax id.
    EXPECT_EQ(fila(4), (QStringList{QStringLiteral("94-1234567"), QStringLiteral("4,000.00"), QStringLiteral("16%"),
                                    QStringLiteral("640.00"), QString(), QStringLiteral("4,640.00")}));
    // Group 2's subtotal, then the headings of groups 2 and 3, group 3's row.
    EXPECT_EQ(fila(5).value(1), QStringLiteral("4,000.00"));
    EXPECT_TRUE(fila(6).value(0).startsWith(QStringLiteral("Valor de los Actos o Activ.pag.en la import.")));
    EXPECT_TRUE(fila(8).value(0).startsWith(QStringLiteral("Valor de los Actos o Activ.pag. a la T.del 0 %")));
    EXPECT_EQ(fila(9).value(0), QStringLiteral("PFR020202CD2"));
    EXPECT_EQ(fila(9).value(1), QStringLiteral("1,000.00"));
    // Headings are centred across the grid; records keep their columns' alignment.
    ModeloRejilla *g = TfrmRepDecOpTerceros::Modelo(w->ui->grdDecOpTerEdo);
    const auto alineacion = [g](int r, int c) { return g->data(g->index(r, c), Qt::TextAlignmentRole).toInt(); };
    EXPECT_EQ(alineacion(6, 0), int(Qt::AlignCenter));
    EXPECT_EQ(alineacion(8, 0), int(Qt::AlignCenter));
    EXPECT_EQ(alineacion(9, 0), int(Qt::AlignLeft | Qt::AlignVCenter));
    EXPECT_EQ(alineacion(9, 1), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_TRUE(w->mmoArchivo.isEmpty());
    const QStringList lineas = w->mmoArchivoEdoCta;
    // The supplier's rows of two groups follow each other: one line.
    ASSERT_EQ(lineas.size(), 2) << lineas.join(u'\n').toStdString();
    // The 2025 batch layout, 54 fields: the foreign service in 16
    // (intangibles and services imported at 16 %) with its IVA in 26, country
    // 6 in ISO alpha-3; the border supplier's 8 % in 8 with its IVA in 18, its
    // 0 % in 51; 54 the statement of tax effects.
    auto linea = [](std::map<int, QString> campos) {
        QStringList c(54);
        for (const auto &[pos, valor] : campos) c[pos - 1] = valor;
        return c.join(u'|');
    };
    EXPECT_EQ(lineas[0], linea({{1, "05"},
                                {2, "85"},
                                {4, "94-1234567"},
                                {5, "CLOUD SERVICES INC"},
                                {6, "USA"},
                                {16, "4000"},
                                {26, "640"},
                                {54, "01"}}));
    EXPECT_EQ(lineas[1],
              linea({{1, "04"}, {2, "85"}, {3, "PFR020202CD2"}, {8, "500"}, {18, "40"}, {51, "1000"}, {54, "01"}}));
    // The summary: border rate, 16 %, imports, 0 %...
    ModeloRejilla *m = TfrmRepDecOpTerceros::Modelo(w->ui->grdDecOpTerEdo);
    QStringList resumen;
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->celda(0, r).startsWith(QStringLiteral("Total")) || m->celda(0, r).startsWith(QStringLiteral("Todos")))
            resumen << m->celda(5, r);
    EXPECT_EQ(resumen, (QStringList{QStringLiteral("500.00"), QStringLiteral("0.00"), QStringLiteral("4,000.00"),
                                    QStringLiteral("1,000.00"), QStringLiteral("0.00"), QStringLiteral("0.00"),
                                    QString(), QStringLiteral("40.00"), QStringLiteral("640.00")}));
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->lastText().toStdString();
}

// February on the statement basis has exempt acts: the collections of
// January and February hold 18,000 taxable (16 % and 0 %) and 2,000 exempt,
// the proportion the monthly IVA shows (0.9000).  The fees cleared in
// February (5,000 at 16 %, IVA 800, 500 withheld) serve both kinds of act,
// so their IVA goes in the fields of the proportion: 800 x 18,000 / 20,000
// = 720 creditable (23) and 80 not creditable (36) (LIVA art. 5 fr. V d));
// 22, the IVA exclusively of taxed acts, stays empty.
TEST_F(DecOpTercerosVentana, ElIVAPagadoSeProrrateaConLaProporcionDelMes) {
    ejecuta("2");
    const QStringList lineas = w->mmoArchivoEdoCta;
    ASSERT_EQ(lineas.size(), 1) << lineas.join(u'\n').toStdString();
    const QStringList c = lineas[0].split(u'|');
    ASSERT_EQ(c.size(), 54);
    const std::map<int, const char *> esperado = {{1, "04"},   {3, "DCN010101AB1"}, {12, "5000"}, {22, ""},
                                                  {23, "720"}, {36, "80"},          {48, "500"},  {54, "01"}};
    for (const auto &[pos, valor] : esperado) EXPECT_EQ(c[pos - 1], QString::fromLatin1(valor)) << "campo " << pos;
}

TEST_F(DecOpTercerosVentana, ProveedorExtranjeroSinPaisNoDaArchivo) {
    // A country the SAT's catalogue does not hold: the SAT would refuse the
    // line, so the window names the supplier and offers no file.
    exec(QStringLiteral("UPDATE proveedores SET pais = 'Narnia' WHERE idproveedor = 903"), {});
    ejecuta("3");
    const QString falta = QStringLiteral("Falta el país de residencia del proveedor extranjero Cloud Services Inc");
    EXPECT_EQ(dlg->texts(), QStringList{falta});
    EXPECT_TRUE(w->mmoArchivoEdoCta.isEmpty());
    // The grid still lists the month.
    EXPECT_EQ(fila(4).value(1), QStringLiteral("4,000.00"));
    QTemporaryDir dir;
    bool dialogo = false;
    {
        qv::ui::ScopedModalDriver d([&](QDialog &dl) {
            dialogo = true;
            dl.reject();
        });
        w->ui->btnGuardarArchivo->click();
    }
    EXPECT_FALSE(dialogo);
    EXPECT_EQ(dlg->lastText(), falta);
    EXPECT_TRUE(w->ArchivoGuardado.isEmpty());
}

// The foreign supplier without its tax id: the 2025 layout requires field 4,
// so the window names the supplier and offers no file.
TEST_F(DecOpTercerosVentana, ProveedorExtranjeroSinIdentificacionFiscalNoDaArchivo) {
    exec(QStringLiteral("UPDATE proveedores SET rfc = '' WHERE idproveedor = 903"), {});
    ejecuta("3");
    EXPECT_EQ(dlg->texts(),
              QStringList{QStringLiteral(
                  "Falta el número de identificación fiscal del proveedor extranjero Cloud Services Inc")});
    EXPECT_TRUE(w->mmoArchivoEdoCta.isEmpty());
}

// A month outside 1 to 12 is refused with its reason: nothing computed, no
// file to save.
TEST_F(DecOpTercerosVentana, UnMesFueraDelAnioSeRechaza) {
    const struct {
        const char *mes, *mensaje;
    } casos[] = {
        {"13", "Capture un mes válido. "},
        {"0", "No está seleccionado el mes. Capture un mes válido. "},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mes);
        ejecuta("3");
        ASSERT_FALSE(w->mmoArchivoEdoCta.isEmpty());
        dlg->clear();
        ejecuta(c.mes);
        EXPECT_EQ(dlg->texts(), QStringList{QString::fromUtf8(c.mensaje)});
        EXPECT_TRUE(w->mmoArchivoEdoCta.isEmpty());
        EXPECT_TRUE(w->mmoArchivo.isEmpty());
        // Nor is a file offered for it.
        bool dialogo = false;
        {
            qv::ui::ScopedModalDriver d([&](QDialog &dl) {
                dialogo = true;
                dl.reject();
            });
            w->ui->btnGuardarArchivo->click();
        }
        EXPECT_FALSE(dialogo);
        EXPECT_EQ(dlg->lastText(), QString::fromUtf8(c.mensaje));
        EXPECT_TRUE(w->ArchivoGuardado.isEmpty());
    }
}

TEST_F(DecOpTercerosVentana, UnMesSinOperacionesLoDice) {
    w->ui->chkCHReg->setChecked(true);
    ejecuta("6");
    EXPECT_EQ(
        dlg->texts(),
        (QStringList{QStringLiteral("No se generó información para el archivo de la declaración por cheque girado"),
                     QStringLiteral("No se generó información para el archivo de la declaración por edo cta")}));
}

TEST_F(DecOpTercerosVentana, GuardarArchivoEscribeElDeLaPestanaYNadaSiSeCancela) {
    dbm().NombreCorto = QStringLiteral("Kemper");
    ejecuta("3");
    QTemporaryDir dir;
    QString propuesto;
    {
        qv::ui::ScopedModalDriver d([&](QDialog &dl) {
            auto &fd = static_cast<QFileDialog &>(dl);
            propuesto = QFileInfo(fd.selectedFiles().value(0)).fileName();
            fd.reject();
        });
        w->ui->btnGuardarArchivo->click();
    }
    EXPECT_EQ(propuesto, QStringLiteral("DEC. OP. TER. MARZO 2025 KEMPER (EDO CTA).txt"));
    EXPECT_TRUE(w->ArchivoGuardado.isEmpty());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    const QString ruta = dir.filePath(QStringLiteral("diot.txt"));
    {
        qv::ui::ScopedModalDriver d([&](QDialog &dl) {
            static_cast<QFileDialog &>(dl).selectFile(ruta);
            dl.accept();
        });
        w->ui->btnGuardarArchivo->click();
    }
    EXPECT_EQ(w->ArchivoGuardado, ruta);
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), (w->mmoArchivoEdoCta.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
}

}  // namespace
