// Saving a sales invoice from its window on the demo firm: the master, the
// customer's payment data, the customer cargo, every line with its ledger
// movements and the purchase-order data, in one unit of work (the electronic
// document is not built).  Goals: a 10-line invoice under 50 ms, a 500-line
// one under 1 s.
//
//   cmake --build build --target factura_guardar && build/bench/factura_guardar
// PostgreSQL too:
//   QV_TEST_ENGINE=pg QV_TEST_PG=127.0.0.1:PORT QV_TEST_PG_USER=postgres build/bench/factura_guardar
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tstp.h"
#include "data/Tqry.h"
#include "database/DemoData.h"
#include "platform/db/Query.h"
#include "sales/TfrmAltaFacElecV33.h"
#include "shell/TfrmMenuPublico.h"
#include "shell/TfrmPassword.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"
#include "ui_TfrmAltaFacElecV33.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <memory>

using namespace qv;

namespace qv::test {
QString satPath(const QString &relative);
}  // namespace qv::test

namespace {

struct Firma {
    std::unique_ptr<test::DemoInstallation> demo;
    std::unique_ptr<ui::ScriptedDialogs> dlg;
    std::unique_ptr<TdbmAdministrativo> dbm;
    std::unique_ptr<Tfunc> f;
    std::unique_ptr<Tqry> q;
    std::unique_ptr<Tstp> s;
    std::unique_ptr<TfrmPassword> frm;
    QTemporaryDir carpeta;
    TfrmAltaFacElecV33 *w = nullptr;
    int idVentas = 0, idIVA = 0, idProducto = 0, numero = 0;
};
Firma *fi = nullptr;

qint64 uno(db::Connection &c, const QString &sql) {
    db::Query q(c, sql);
    q.open();
    return q.eof() ? 0 : q.field(q.fieldNames().first()).asInt64();
}

Firma &firma() {
    if (fi) return *fi;
    fi = new Firma;
    fi->demo = std::make_unique<test::DemoInstallation>();
    if (!fi->demo->available()) qFatal("Sin servidor PostgreSQL (QV_TEST_PG)");
    fi->dlg = std::make_unique<ui::ScriptedDialogs>();
    fi->dbm = std::make_unique<TdbmAdministrativo>();
    fi->dbm->EndpointCentral = fi->demo->endpoint();
    dbmAdministrativo = fi->dbm.get();
    fi->f = std::make_unique<Tfunc>();
    func = fi->f.get();
    fi->s = std::make_unique<Tstp>();
    stp = fi->s.get();
    fi->q = std::make_unique<Tqry>();
    qry = fi->q.get();
    TfrmMenuPublico::LeeUsuarioSistema = [] { return QString(); };
    fi->frm = std::make_unique<TfrmPassword>();
    frmPassword = fi->frm.get();
    fi->frm->show();
    fi->frm->edtUsuario->setText(QString::fromUtf8(database::DemoData::Usuario.name));
    fi->frm->edtPassword->setText(QString::fromUtf8(database::DemoData::Usuario.password));
    fi->frm->btnConectar->click();
    if (!frmMenuPublico) qFatal("No se entró al sistema");
    for (const char *ext : {".cer", ".key"})
        QFile::copy(test::satPath(QStringLiteral("csd/EKU9003173C9/EKU9003173C9") + QLatin1String(ext)),
                    fi->carpeta.path() + QStringLiteral("/EKU9003173C9") + QLatin1String(ext));
    const QString ruta = fi->carpeta.path() + QLatin1Char('/');
    TfrmAltaFacElecV33::CarpetaPrograma = [ruta] { return ruta; };
    // The electronic document is not part of this measure.
    TfrmAltaFacElecV33::GenerarDocumento = nullptr;
    frmMenuPublico->ItemClick(QStringLiteral("mniFacElecCFDIVer40"));
    fi->w = frmAltaFacElecV33;
    if (!fi->w) qFatal("No se abrió la factura");
    auto *u = fi->w->ui.get();
    u->edtNumCliente->setText(QStringLiteral("2"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    fi->w->edtNumClienteKeyPress(&enter);  // the customer as the clerk takes him: number and Enter
    u->cbxMetodoPago->setCurrentIndex(fi->w->cbxCveMetodoPago.indexOf(QStringLiteral("PUE")));
    u->cbxFormaPago->setCurrentIndex(fi->w->cbxCveFormaPago.indexOf(QStringLiteral("03")));
    u->cbxUsoCFDI->setCurrentIndex(fi->w->cbxCveUsoCFDI.indexOf(QStringLiteral("G03")));
    u->cbxNomExportacion->setCurrentIndex(fi->w->cbxCveExportacion.indexOf(QStringLiteral("01")));
    if (u->edtRFCCliente->text().size() == 12) u->edtRFCCliente->setText(QLatin1Char(' ') + u->edtRFCCliente->text());
    db::Connection &c = fi->dbm->cnnAdministrativo;
    fi->idVentas = int(uno(c, QStringLiteral("SELECT MIN(idcuentacontable) FROM \"catalogo cuentas contables\" "
                                             "WHERE idantecesor = %1 AND esexenta = 0 AND estasacero = 0")
                                  .arg(fi->w->IDCuentaVentas)));
    fi->idIVA = func->IDSubCuentaPorNomFijo(fi->w->IDCuentaIVAPorCobrar, QStringLiteral("16"));
    fi->idProducto = int(uno(c, QStringLiteral("SELECT MIN(idproducto) FROM productos")));
    fi->numero = u->edtNumFactura->text().toInt();
    return *fi;
}

// n freight lines of 1,000.00 + 16 % IVA - 4 % IVA retention.
void captura(Firma &fm, int n) {
    qv::ui::Grid *g = fm.w->ui->grdDetalleFactura;
    g->setRowCount(n + 1);
    for (int r = 1; r <= n; ++r) {
        const QStringList celdas = {QStringLiteral("78101800"), QStringLiteral("Flete %1").arg(r),
                                    QStringLiteral("1"), QStringLiteral("1000"), QStringLiteral("1000"),
                                    QStringLiteral("0"), QStringLiteral("160"), QStringLiteral("40"),
                                    QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1120"),
                                    QString::number(fm.idProducto), QString::number(fm.idVentas),
                                    QString::number(fm.idIVA), QStringLiteral("-1"), QStringLiteral("0"),
                                    QStringLiteral("16"), QStringLiteral("4"), QStringLiteral("0")};
        g->setRow(r, celdas, 1);
        g->setCell(29, r, QStringLiteral("1000"));
        g->setCell(30, r, QStringLiteral("Servicio"));
    }
    fm.w->MostrarTotalEnLetra();
}

void BM_GuardarFactura(benchmark::State &state) {
    Firma &fm = firma();
    captura(fm, int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        fm.w->ui->edtNumFactura->setText(QString::number(++fm.numero));
        fm.w->IDFactura = 0;
        fm.w->MensajeValidacion.clear();
        fm.w->HuboError = false;
        for (int r = 1; r < fm.w->ui->grdDetalleFactura->rowCount(); ++r)
            fm.w->ui->grdDetalleFactura->setCell(31, r, QString());
        state.ResumeTiming();
        if (!fm.w->GuardarFactura()) {
            state.SkipWithError(fm.w->MensajeValidacion.toStdString().c_str());
            break;
        }
    }
}
BENCHMARK(BM_GuardarFactura)->Arg(10)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
