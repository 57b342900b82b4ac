// From the save command to the stamped CFDI and its PDF on disk: a 10-line
// CFDI 4.0 invoice saved from its window on the demo firm (records, ledger
// movements), built, sealed with the SAT's test certificate, written,
// stamped by the local provider server (ServidorPrueba, "Facturación
// Moderna" road), its stamp stored, then its printed representation written
// through the PDF engine.  The server's own time (building its answer) is
// taken out of each iteration; the loopback exchange stays in.  Goal: under
// 150 ms.
//
//   cmake --build build --target factura_timbrado && build/bench/factura_timbrado
// PostgreSQL too:
//   QV_TEST_ENGINE=pg QV_TEST_PG=127.0.0.1:PORT QV_TEST_PG_USER=postgres build/bench/factura_timbrado
#include "cfdi/TCFD.h"
#include "cfdi/impresion/TPDFEngine.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "data/Tstp.h"
#include "database/DemoData.h"
#include "platform/db/Query.h"
#include "sales/TfrmAltaFacElecV33.h"
#include "shell/TfrmMenuPublico.h"
#include "shell/TfrmPassword.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ServidorPrueba.h"
#include "tests/support/TestDatabase.h"
#include "ui_TfrmAltaFacElecV33.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <memory>

using namespace qv;

namespace qv::test {
QString satPath(const QString &relative);
}  // namespace qv::test

namespace {

// Nanoseconds the server spent building its answers.
std::atomic<qint64> tiempoServidor{0};
std::atomic<int> timbres{0};

struct Firma {
    std::unique_ptr<test::DemoInstallation> demo;
    std::unique_ptr<ui::ScriptedDialogs> dlg;
    std::unique_ptr<TdbmAdministrativo> dbm;
    std::unique_ptr<Tfunc> f;
    std::unique_ptr<Tqry> q;
    std::unique_ptr<Tstp> s;
    std::unique_ptr<TfrmPassword> frm;
    std::unique_ptr<prueba::ServidorPrueba> servidor;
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
    fi->servidor = std::make_unique<prueba::ServidorPrueba>([](const prueba::PeticionHttp &p) {
        const auto t0 = std::chrono::steady_clock::now();
        prueba::RespuestaHttp r = prueba::respuestaTimbrado(
            p, QStringLiteral("6F0B2C1A-4D3E-4F5A-9B8C-%1").arg(++timbres, 12, 10, QLatin1Char('0')));
        tiempoServidor += std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - t0)
                              .count();
        return r;
    });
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
    // The certificate is valid on this day.
    TfrmAltaFacElecV33::Ahora = [] { return QDateTime(QDate(2026, 6, 15), QTime(10, 0)); };
    db::Connection &c = fi->dbm->cnnAdministrativo;
    {
        db::Query q(c, QStringLiteral("UPDATE \"empresas folios\" SET nompac = 'Facturación Moderna', urltimbrado = :u, "
                                      "urltimbradoresp = :u WHERE nomcomprobante = 'Factura CFD'"));
        q.bind(QStringLiteral("u"), fi->servidor->url());
        q.exec();
    }
    frmMenuPublico->ItemClick(QStringLiteral("mniFacElecCFDIVer40"));
    fi->w = frmAltaFacElecV33;
    if (!fi->w) qFatal("No se abrió la factura");
    auto *u = fi->w->ui.get();
    u->edtNumCliente->setText(QStringLiteral("2"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    fi->w->edtNumClienteKeyPress(&enter);
    u->cbxMetodoPago->setCurrentIndex(fi->w->cbxCveMetodoPago.indexOf(QStringLiteral("PUE")));
    u->cbxFormaPago->setCurrentIndex(fi->w->cbxCveFormaPago.indexOf(QStringLiteral("03")));
    u->cbxUsoCFDI->setCurrentIndex(fi->w->cbxCveUsoCFDI.indexOf(QStringLiteral("G03")));
    u->cbxNomExportacion->setCurrentIndex(fi->w->cbxCveExportacion.indexOf(QStringLiteral("01")));
    if (u->edtRFCCliente->text().size() == 12) u->edtRFCCliente->setText(QLatin1Char(' ') + u->edtRFCCliente->text());
    fi->idVentas = int(uno(c, QStringLiteral("SELECT MIN(idcuentacontable) FROM \"catalogo cuentas contables\" "
                                             "WHERE idantecesor = %1 AND esexenta = 0 AND estasacero = 0")
                                  .arg(fi->w->IDCuentaVentas)));
    fi->idIVA = func->IDSubCuentaPorNomFijo(fi->w->IDCuentaIVAPorCobrar, QStringLiteral("16"));
    fi->idProducto = int(uno(c, QStringLiteral("SELECT MIN(idproducto) FROM productos")));
    fi->numero = u->edtNumFactura->text().toInt();
    return *fi;
}

// n lines of 1,000.00 + 16 % IVA - 4 % IVA retention, as the capture writes them.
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
        g->setCell(28, r, QStringLiteral("0"));
        g->setCell(29, r, QStringLiteral("1000"));
        g->setCell(30, r, QStringLiteral("Servicio"));
        g->setCell(33, r, QStringLiteral("E48"));
        g->setCell(37, r, QStringLiteral("0"));
        g->setCell(39, r, QStringLiteral("02"));
    }
    fm.w->MostrarTotalEnLetra();
}

void BM_GuardarYTimbrarFactura(benchmark::State &state) {
    Firma &fm = firma();
    captura(fm, int(state.range(0)));
    TPDFEngine engine;
    engine.VersionCFDI = QStringLiteral("4.0");
    // The two halves of each iteration: saved and stamped, then the PDF.
    double msGuardado = 0, msPDF = 0;
    for (auto _ : state) {
        fm.w->ui->edtNumFactura->setText(QString::number(++fm.numero));
        fm.w->IDFactura = 0;
        fm.w->MensajeValidacion.clear();
        fm.w->HuboError = false;
        for (int r = 1; r < fm.w->ui->grdDetalleFactura->rowCount(); ++r)
            fm.w->ui->grdDetalleFactura->setCell(31, r, QString());
        const qint64 servidorAntes = tiempoServidor;
        QElapsedTimer t;
        t.start();
        if (!fm.w->GuardarFactura()) {
            state.SkipWithError(fm.w->MensajeValidacion.toStdString().c_str());
            break;
        }
        const QString timbrado = fm.w->RutaSalida + QLatin1Char('/') + fm.w->NomArchivo + QStringLiteral(".xml");
        TCFD cfd(cfdi40);
        if (!cfd.CargarArchivo(timbrado) || !cfd.TieneTimbre()) {
            state.SkipWithError("sin XML timbrado");
            break;
        }
        TArgumentosPDF a;
        a.ArchivoRave = QStringLiteral("Factura40");
        a.ArchivoPDF = fm.w->RutaSalida + QLatin1Char('/') + fm.w->NomArchivo + QStringLiteral(".pdf");
        a.IDDocumento = fm.w->IDFactura;
        a.Fecha = fm.w->FechaHoraFactura;
        const qint64 guardado = t.nsecsElapsed();
        engine.GenerarPDF(cfd, a);
        const qint64 total = t.nsecsElapsed();
        msGuardado += double(guardado - (tiempoServidor - servidorAntes)) / 1e6;
        msPDF += double(total - guardado) / 1e6;
        if (!QFileInfo::exists(a.ArchivoPDF)) {
            state.SkipWithError("sin PDF");
            break;
        }
        state.SetIterationTime(double(total - (tiempoServidor - servidorAntes)) / 1e9);
    }
    if (state.iterations() > 0) {
        state.counters["guardado_timbrado_ms"] = msGuardado / double(state.iterations());
        state.counters["pdf_ms"] = msPDF / double(state.iterations());
    }
}
BENCHMARK(BM_GuardarYTimbrarFactura)->Arg(10)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
