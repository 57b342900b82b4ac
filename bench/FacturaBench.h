#pragma once

// The sales-invoice benchmarks' common set-up: a fresh demo installation, the
// demo user logged in through the password window, the SAT's test
// certificate in the window's folder, the CFDI 4.0 invoice window opened
// from the menu with customer 2 taken as the clerk takes him (number and
// Enter), PUE / 03 / G03 / 01, and n freight lines of 1,000.00 + 16 % IVA
// - 4 % IVA retention written into the grid as the capture writes them.
//
// Each benchmark sets what it measures before the window opens (the
// electronic document left out, or a local stamping server) through
// Preparacion::antesDeAbrir.
#include "bench/InstalacionPg.h"
#include "bench/Listado.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "data/Tstp.h"
#include "database/DemoData.h"
#include "documents/ModeloLineasVenta.h"
#include "platform/db/Query.h"
#include "sales/factura/TfrmAltaFacElecV33.h"
#include "shell/TfrmPassword.h"
#include "shell/menu/TfrmMenuPublico.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"
#include "ui_TfrmAltaFacElecV33.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <cstdlib>

#include <functional>
#include <memory>

namespace qv::test {
QString satPath(const QString &relative);
}  // namespace qv::test

namespace qv::bench {

struct FirmaFactura {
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

    db::Connection &conexion() { return dbm->cnnAdministrativo; }

    // The first column of the first row of a query (0 when none).
    qint64 uno(const QString &sql) {
        db::Query q(conexion(), sql);
        q.open();
        return q.eof() ? 0 : q.field(q.fieldNames().first()).asInt64();
    }

    // n lines of 1,000.00 + 16 % IVA - 4 % IVA retention, as the capture
    // writes them (unit E48, object of tax 02).
    // The SAT keys of the line, as a person picks them in the line's boxes:
    // the saved line keeps only the keys' ids, and the seal reads the keys
    // back through those ids.
    void captura(int n) {
        qv::ui::Grid *g = w->ui->grdDetalleFactura;
        const auto id = [this](const char *sql, const char *clave) {
            db::Query q(conexion(), QString::fromLatin1(sql));
            q.bind(QStringLiteral("k"), QString::fromLatin1(clave));
            q.open();
            return std::pair<QString, QString>{QString::fromLatin1(clave),
                                               q.eof() ? QString() : q.field(q.fieldNames().first()).asString()};
        };
        const auto prodServ =
            id("SELECT MIN(idcatalogoprodserv) FROM \"cat claveprodserv\" WHERE claveprodserv = :k", "78101800");
        const auto unidad = id("SELECT MIN(idcatclaveunidad) FROM \"cat claveunidad\" WHERE claveunidad = :k", "E48");
        const auto objeto = id("SELECT MIN(idcatobjetoimp) FROM \"cat objetoimp\" WHERE cveobjetoimp = :k", "02");
        using C = documents::ColumnaVenta;
        documents::ModeloLineasVenta *m = documents::ModeloLineasVenta::de(g);
        g->setRowCount(n + 1);
        for (int r = 1; r <= n; ++r) {
            // What the grid shows, key to total, as typed into it.
            g->setRow(r,
                      {prodServ.first, QStringLiteral("Flete %1").arg(r), QStringLiteral("1"), QStringLiteral("1000"),
                       QStringLiteral("1000"), QStringLiteral("0"), QStringLiteral("160"), QStringLiteral("40"),
                       QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1120")},
                      1);
            // What the line's boxes and the product pick put behind it.
            const std::pair<C, QString> campos[] = {
                {C::IDProducto, QString::number(idProducto)},
                {C::IDCuentaContable, QString::number(idVentas)},
                {C::IDCtaIVA, QString::number(idIVA)},
                {C::TieneRetencion, QStringLiteral("-1")},
                {C::EsExenta, QStringLiteral("0")},
                {C::PorcIVA, QStringLiteral("16")},
                {C::PorcRetIVA, QStringLiteral("4")},
                {C::PorcRetISR, QStringLiteral("0")},
                {C::Descuento, QStringLiteral("0")},
                {C::Importe, QStringLiteral("1000")},
                {C::UnidadMedida, QStringLiteral("Servicio")},
                {C::ClaveUnidad, unidad.first},
                {C::IDCatProdServ, prodServ.second},
                {C::IDCatClaveUnidad, unidad.second},
                {C::EsTasaCero, QStringLiteral("0")},
                {C::IDObjImpuesto, objeto.second},
                {C::CveObjImpuesto, objeto.first},
            };
            for (const auto &[c, texto] : campos) m->pon(r, c, texto);
        }
        w->MostrarTotalEnLetra();
    }

    // The same capture as the next invoice of the series: a new number, the
    // window's save state cleared and no line id left from the last save.
    void siguiente() {
        w->ui->edtNumFactura->setText(QString::number(++numero));
        w->IDFactura = 0;
        w->MensajeValidacion.clear();
        w->HuboError = false;
        documents::ModeloLineasVenta *m = documents::ModeloLineasVenta::de(w->ui->grdDetalleFactura);
        for (int r = 1; r <= m->ultima(); ++r) m->pon(r, documents::ColumnaVenta::IDFacturaDetalle, QString());
    }
};

// Built once per program on first use; `antesDeAbrir` runs with the firm
// logged in, just before the invoice window is opened.
inline FirmaFactura &firmaFactura(const std::function<void(FirmaFactura &)> &antesDeAbrir = {}) {
    static FirmaFactura *fi = nullptr;
    if (fi) return *fi;
    fi = new FirmaFactura;
    // The firm is never destroyed (the windows outlive main's statics), so
    // its folder, with every invoice the run saved, goes at the program's end.
    std::atexit([] { fi->carpeta.remove(); });
    fi->demo = std::make_unique<test::DemoInstallation>();
    if (!fi->demo->available()) qFatal("Sin servidor PostgreSQL (QV_TEST_PG)");
    // The firm lives as long as the program: its copy of the demo goes when the program does.
    tiraAlTerminar(fi->demo->endpoint());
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
    if (antesDeAbrir) antesDeAbrir(*fi);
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
    fi->idVentas = int(fi->uno(QStringLiteral("SELECT MIN(idcuentacontable) FROM \"catalogo cuentas contables\" "
                                              "WHERE idantecesor = %1 AND esexenta = 0 AND estasacero = 0")
                                   .arg(fi->w->IDCuentaVentas)));
    fi->idIVA = func->IDSubCuentaPorNomFijo(fi->w->IDCuentaIVAPorCobrar, QStringLiteral("16"));
    fi->idProducto = int(fi->uno(QStringLiteral("SELECT MIN(idproducto) FROM productos")));
    fi->numero = u->edtNumFactura->text().toInt();
    return *fi;
}

// The benchmark program's main: the names listed before anything else when
// they are all that is asked (bench/Listado.h); otherwise offscreen widgets.
inline int principal(int argc, char **argv) {
    if (respondeListado(argc, argv)) return 0;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}

}  // namespace qv::bench
