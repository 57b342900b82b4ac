// Every report window run for company 1 branch 1 shows the same figures with
// and without the other companies' and branches' data beside it.  A report
// window is one row of the table below (scripts/check-aislamiento holds every
// registered report window to it); the run is the same for all: the period
// fields take the year of company 1's newest invoice whole, "Ejecutar" is
// pressed with the window as it opens, then once more after each choice of
// its option buttons and of its kind lists, and everything the window shows
// (grids, lists, labels, fields, messages) is compared.
#include "tests/aislamiento/FirmaDosEmpresas.h"
#include "tests/data/modules/ModulosFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include "platform/ui/Modal.h"
#include "shell/VentanasRegistro.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include <functional>

namespace {

using qv::db::Query;
using qv::test::FirmaDosEmpresas;

// One report window and the mode fields it is opened with, one map per way
// the menu opens it.
struct Reporte {
    const char *clase;
    std::function<QList<QVariantMap>()> modos;
    // A report of the whole company, every branch of it (the taxes the
    // company files as one taxpayer, a report with a branch list): compared
    // with the other company's data beside it, not with its other branch's.
    bool deLaEmpresa = false;
    // A field the window fills with a figure of the whole firm, every
    // company's, by design: shown without its value.
    const char *deLaFirma = nullptr;
};

QVariantMap modo(std::initializer_list<std::pair<const char *, const char *>> campos) {
    QVariantMap m;
    for (const auto &[k, v] : campos) m.insert(QString::fromLatin1(k), QString::fromUtf8(v));
    return m;
}

QList<QVariantMap> unaVez() {
    return {QVariantMap{}};
}
QList<QVariantMap> clienteYProveedor() {
    return {modo({{"TipoPersona", "Cliente"}}), modo({{"TipoPersona", "Proveedor"}})};
}

// The report windows, with the ways the menu opens each.
const QList<Reporte> &reportes() {
    static const QList<Reporte> r = {
        {"TfrmEdoCta", [] { return unaVez(); }},
        {"TfrmEdoCtaGralProv", [] { return unaVez(); }},
        {"TfrmRepAnticipos", [] { return clienteYProveedor(); }},
        {"TfrmRepAntigSaldos",
         [] {
             return QList<QVariantMap>{
                 modo({{"TipoPersona", "Cliente"}, {"TipoMoneda", "Pesos"}}),
                 modo({{"TipoPersona", "Cliente"}, {"TipoMoneda", "Dólares"}}),
                 modo({{"TipoPersona", "Proveedor"}, {"TipoProducto", "Bienes"}, {"TipoMoneda", "Pesos"}}),
                 modo({{"TipoPersona", "Proveedor"}, {"TipoProducto", "Servicios"}, {"TipoMoneda", "Pesos"}}),
                 modo({{"TipoPersona", "Proveedor"}, {"TipoProducto", "Bienes"}, {"TipoMoneda", "Dólares"}}),
             };
         }},
        {"TfrmRepComplPago", [] { return unaVez(); }},
        {"TfrmRepComprasAgcias",
         [] {
             return QList<QVariantMap>{modo({{"TipoReporte", "POR COMPRAS"}}),
                                       modo({{"TipoReporte", "POR PROVEEDOR"}})};
         }},
        {"TfrmRepComprasDiarias", [] { return unaVez(); }},
        {"TfrmRepConsecFacVSPagos",
         [] {
             return QList<QVariantMap>{modo({{"TipoPersona", "Cliente"}}),
                                       modo({{"TipoPersona", "Proveedor"}, {"TipoProducto", "Bienes"}}),
                                       modo({{"TipoPersona", "Proveedor"}, {"TipoProducto", "Servicios"}})};
         }},
        {"TfrmRepConsecGuias",
         [] {
             return QList<QVariantMap>{modo({{"TipoMoneda", "Pesos"}}), modo({{"TipoMoneda", "Dólares"}})};
         }},
        {"TfrmRepConsecGuiasVSPagos", [] { return unaVez(); }},
        {"TfrmRepConsecutivoCompras",
         [] {
             return QList<QVariantMap>{modo({{"TipoProducto", "Bienes"}}), modo({{"TipoProducto", "Servicios"}})};
         }},
        {"TfrmRepDiarioPALVO", [] { return unaVez(); }},
        // The sales of every branch, one chosen in the branch list; the
        // salesmen list holds every branch's.
        {"TfrmRepDiarioVtasGral", [] { return unaVez(); }, true},
        {"TfrmRepEdoCtaAnticipos", [] { return unaVez(); }},
        {"TfrmRepEdoCtaCtes",
         [] {
             return QList<QVariantMap>{QVariantMap{{QStringLiteral("NumReporte"), 1}},
                                       QVariantMap{{QStringLiteral("NumReporte"), 2}}};
         }},
        {"TfrmRepEdoCtaProv",
         [] {
             return QList<QVariantMap>{QVariantMap{{QStringLiteral("NumReporte"), 1}},
                                       QVariantMap{{QStringLiteral("NumReporte"), 2}}};
         }},
        // A new load report's number is the next of the firm's, which numbers
        // its load reports once across its companies: the number proposed is
        // the firm's, the report's rows the company's own.
        {"TfrmRepGuiasDeCamion", [] { return unaVez(); }, false, "edtNumInforme"},
        {"TfrmRepGuiasSeguro", [] { return unaVez(); }},
        {"TfrmRepIngresosCob", [] { return unaVez(); }},
        {"TfrmRepListadoProv",
         [] {
             return QList<QVariantMap>{modo({{"TipoProveedor", "Bienes"}}), modo({{"TipoProveedor", "Servicios"}})};
         }},
        {"TfrmRepNotas", [] { return clienteYProveedor(); }},
        {"TfrmRepNotasCredito",
         [] {
             return QList<QVariantMap>{modo({{"TipoPersona", "Cliente"}}),
                                       modo({{"TipoPersona", "Proveedor"}, {"TipoProveedor", "Bienes"}})};
         }},
        {"TfrmRepRelComprasVtas", [] { return unaVez(); }},
        {"TfrmRepRelacionFactura", [] { return unaVez(); }, true},
        {"TfrmRepRelacionRetISRIVADoc",
         [] {
             return QList<QVariantMap>{modo({{"TipoPersona", "Cliente"}, {"TipoReporte", "Retenciones"}}),
                                       modo({{"TipoPersona", "Proveedor"}, {"TipoReporte", "Retenciones"}})};
         }},
        {"TfrmRepUtilidadporCompra", [] { return unaVez(); }},
        // Outside the statements: the ledger's, taxes', treasury's and
        // sales' reports.
        {"TfrmRepActivoPagado", [] { return unaVez(); }},
        {"TfrmRepAuxiliares", [] { return unaVez(); }},
        {"TfrmRepBalCompDet", [] { return unaVez(); }},
        {"TfrmRepBalanceGral", [] { return unaVez(); }},
        {"TfrmRepBalanzaCompSinSaldosIni", [] { return unaVez(); }},
        {"TfrmRepCajaChica", [] { return unaVez(); }},
        {"TfrmRepCedulaAjuste", [] { return unaVez(); }},
        {"TfrmRepChequesFaltantes", [] { return unaVez(); }},
        {"TfrmRepCobranza", [] { return unaVez(); }},
        {"TfrmRepConciliaRepCobEdoCta", [] { return unaVez(); }},
        {"TfrmRepConsecChIVA", [] { return unaVez(); }},
        {"TfrmRepConsecutivoCheques", [] { return unaVez(); }},
        {"TfrmRepConsecutivoDev", [] { return unaVez(); }},
        {"TfrmRepConsecutivoRecibos", [] { return unaVez(); }},
        {"TfrmRepCredSSySegInfo", [] { return unaVez(); }},
        {"TfrmRepCuentasContables", [] { return unaVez(); }},
        {"TfrmRepDecAnualIVA", [] { return unaVez(); }},
        {"TfrmRepDecOpTerceros", [] { return unaVez(); }},
        {"TfrmRepEdoCtaBancos", [] { return unaVez(); }},
        {"TfrmRepEdoCtaSubCta", [] { return unaVez(); }},
        {"TfrmRepEdoResultados", [] { return unaVez(); }},
        {"TfrmRepEdoResultadosCobPag", [] { return unaVez(); }},
        {"TfrmRepEdosDeCuenta", [] { return unaVez(); }},
        {"TfrmRepFacCanceladas", [] { return unaVez(); }},
        {"TfrmRepFoliosMes", [] { return unaVez(); }},
        {"TfrmRepGuiasEntChofer", [] { return unaVez(); }},
        {"TfrmRepIETU", [] { return unaVez(); }},
        {"TfrmRepISR", [] { return unaVez(); }},
        {"TfrmRepIVACobPag", [] { return unaVez(); }},
        {"TfrmRepLiqChofer", [] { return unaVez(); }},
        {"TfrmRepLiqChoferesPagos", [] { return unaVez(); }},
        {"TfrmRepListadoClientes", [] { return unaVez(); }},
        {"TfrmRepListadoConcepIETU", [] { return unaVez(); }},
        {"TfrmRepPagoRefIETU", [] { return unaVez(); }},
        {"TfrmRepPagoRefISR", [] { return unaVez(); }},
        {"TfrmRepPagoRefIVA", [] { return unaVez(); }},
        {"TfrmRepPagosProvImp", [] { return unaVez(); }},
        {"TfrmRepPolDepActivo", [] { return unaVez(); }},
        {"TfrmRepPolDetIVAporPag", [] { return unaVez(); }},
        {"TfrmRepPrestamos", [] { return unaVez(); }},
        {"TfrmRepRelActivos", [] { return unaVez(); }},
        {"TfrmRepResumenGastosND", [] { return unaVez(); }},
        {"TfrmRepRetCobradasEnt", [] { return unaVez(); }},
        // The support of the company's income tax: what every branch paid.
        {"TfrmRepSopEdoResCobPag", [] { return unaVez(); }, true},
        {"TfrmRepSopIVACobPag", [] { return unaVez(); }},
        {"TfrmRepStatusOpTer", [] { return unaVez(); }},
        {"TfrmRepBalComp",
         [] {
             return QList<QVariantMap>{QVariantMap{{QStringLiteral("SoloMayores"), false}},
                                       QVariantMap{{QStringLiteral("SoloMayores"), true}}};
         }},
        {"TfrmRepConsecutivoFacturas",
         [] {
             return QList<QVariantMap>{modo({{"TipoProducto", "Bienes"}}), modo({{"TipoProducto", "Servicios"}})};
         }},
        {"TfrmRepConsecutivoRem",
         [] {
             return QList<QVariantMap>{modo({{"TipoProducto", "Bienes"}}), modo({{"TipoProducto", "Servicios"}})};
         }},
        {"TfrmRepRemPendPago",
         [] {
             return QList<QVariantMap>{modo({{"TipoProducto", "Bienes"}}), modo({{"TipoProducto", "Servicios"}})};
         }},
        {"TfrmRepEdoCtaCtesDet",
         [] {
             return QList<QVariantMap>{QVariantMap{{QStringLiteral("NumReporte"), 1}},
                                       QVariantMap{{QStringLiteral("NumReporte"), 2}}};
         }},
        {"TfrmRepGuiasporRemDes",
         [] {
             return QList<QVariantMap>{modo({{"TipoCliente", "Remitente"}}), modo({{"TipoCliente", "Destinatario"}})};
         }},
        {"TfrmRepSaldoaFavorIVA",
         [] {
             return QList<QVariantMap>{modo({{"TipoReporte", "Saldo a Favor IVA"}}),
                                       modo({{"TipoReporte", "Confronta DecOpTer"}})};
         }},
    };
    return r;
}

// The option buttons the run leaves alone: each opens a search of one party
// the run has no one to pick in.
bool abreBusqueda(const QString &nombre) {
    return nombre.contains(QLatin1String("Individual"));
}

void escribe(QLineEdit *e, const QString &t) {
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, t);
}

// The period fields of a window, the year `anio` whole.
void periodo(QWidget *w, int anio) {
    for (QLineEdit *e : w->findChildren<QLineEdit *>()) {
        const QString n = e->objectName();
        if (!e->isEnabled() || e->isReadOnly()) continue;
        if (n == QLatin1String("edtEjercicio"))
            escribe(e, QString::number(anio));
        else if (n == QLatin1String("edtInicial") || n == QLatin1String("edtMesInicial"))
            escribe(e, QStringLiteral("1"));
        else if (n == QLatin1String("edtFinal") || n == QLatin1String("edtMesFinal"))
            escribe(e, QStringLiteral("12"));
        else if (n == QLatin1String("edtMes"))
            escribe(e, QStringLiteral("6"));
        else if (n == QLatin1String("edtFecha"))
            escribe(e, QStringLiteral("3112%1").arg(anio));
        else if (n == QLatin1String("edtDocIni") || n == QLatin1String("edtFolioIni"))
            escribe(e, QStringLiteral("1"));
        else if (n == QLatin1String("edtDocFin") || n == QLatin1String("edtFolioFin"))
            escribe(e, QStringLiteral("999999"));
    }
    // A list nothing is chosen in (the bank account, the loan account)
    // takes its first entry.
    for (QComboBox *c : w->findChildren<QComboBox *>())
        if (c->currentIndex() < 0 && c->count() > 0) {
            c->setCurrentIndex(0);
            Q_EMIT c->activated(0);
        }
    for (QDateEdit *d : w->findChildren<QDateEdit *>()) {
        const QString n = d->objectName();
        if (n.contains(QLatin1String("Ini")))
            d->setDate(QDate(anio - 5, 1, 1));
        else
            d->setDate(QDate(anio, 12, 31));
    }
}

// A report's branch list: the company's branches, its other branch among
// them, on purpose (a report of every branch or of the one chosen).  The run
// chooses the session's branch in it.
bool esSelectorDeSucursal(const QObject *o) {
    for (; o; o = o->parent())
        if (o->objectName() == QLatin1String("cbxSucursal")) return true;
    return false;
}

void eligeSucursal(QWidget *w) {
    for (QComboBox *c : w->findChildren<QComboBox *>())
        if (c->objectName() == QLatin1String("cbxSucursal")) c->setCurrentIndex(c->findText(QStringLiteral("1")));
}

// Everything a window shows, in the order its widgets were made; the field
// `deLaFirma` by its name alone.
QString volcado(QWidget *w, const char *deLaFirma) {
    QStringList out;
    for (QAbstractItemView *v : w->findChildren<QAbstractItemView *>()) {
        const QAbstractItemModel *m = v->model();
        if (!m || esSelectorDeSucursal(v)) continue;
        QStringList filas;
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList f;
            for (int c = 0; c < m->columnCount(); ++c) f << m->index(r, c).data().toString();
            filas << f.join(u'|');
        }
        out << v->objectName() + QStringLiteral(":\n") + filas.join(u'\n');
    }
    for (QLabel *l : w->findChildren<QLabel *>()) out << l->objectName() + u'=' + l->text();
    for (QLineEdit *e : w->findChildren<QLineEdit *>())
        out << e->objectName() + u'=' +
                   (deLaFirma && e->objectName() == QLatin1String(deLaFirma) ? QStringLiteral("(de la firma)")
                                                                             : e->text());
    return out.join(u'\n');
}

class Reportes : public qv::test::ModulosDb {
protected:
    void SetUp() override {
        ModulosDb::SetUp();
        if (IsSkipped()) return;
        FirmaDosEmpresas::siembra(business());
        const QStringList sinSembrar = FirmaDosEmpresas::siembraDocumentos();
        ASSERT_TRUE(sinSembrar.isEmpty()) << sinSembrar.join(u'\n').toStdString();
        Query q(business(), QStringLiteral("SELECT MAX(fechafactura) AS f FROM facturas "
                                           "WHERE idempresa = 1 AND idsucursal = 1"));
        q.open();
        anio_ = q.value(0).toDate().year();
        ASSERT_GT(anio_, 2000);
        // The year run is the books' last, as an office runs its reports
        // at the year's end.
        dbm_->EjercicioMin = 2010;
        dbm_->EjercicioMax = anio_;
        const int anio = anio_;
        func->Reloj = [anio] { return QDate(anio, 12, 31); };
    }

    // One run of `r` opened with `modos`: "Ejecutar" pressed as it opens and
    // after each option and kind chosen, what it shows each time.
    QString corre(const qv::shell::ClaseVentana &clase, const QVariantMap &modos, const char *deLaFirma) {
        QStringList out;
        qv::ui::ScriptedDialogs dlg;
        qv::ui::ScopedModalDriver modal([](QDialog &d) { d.reject(); });
        const QWidgetList antes = QApplication::topLevelWidgets();
        QPointer<QWidget> w = clase.crea(nullptr);
        for (const qv::shell::CampoModo &c : clase.campos)
            if (modos.contains(c.nombre)) c.escribe(w, modos.value(c.nombre));
        w->show();
        QApplication::processEvents();
        auto ejecuta = [&](const QString &paso) {
            if (!w) return;
            periodo(w, anio_);
            eligeSucursal(w);
            auto *b = w->findChild<QAbstractButton *>(QStringLiteral("btnEjecutar"));
            if (b && b->isEnabled()) b->click();
            QApplication::processEvents();
            if (!w) return;
            out << QStringLiteral("== %1\n").arg(paso) + volcado(w, deLaFirma);
        };
        eligeSucursal(w);
        ejecuta(QStringLiteral("inicio"));
        for (QPointer<QRadioButton> r : w->findChildren<QRadioButton *>()) {
            if (!w || !r || abreBusqueda(r->objectName()) || !r->isEnabled()) continue;
            r->click();
            ejecuta(r->objectName());
        }
        // Each check box ticked in turn (the kinds of a tax report), then
        // left as it was.
        for (QPointer<QCheckBox> k : w->findChildren<QCheckBox *>()) {
            if (!w || !k || !k->isEnabled()) continue;
            k->click();
            ejecuta(k->objectName());
            if (k) k->click();
        }
        for (QPointer<QComboBox> c : w->findChildren<QComboBox *>()) {
            if (!w || !c || !c->objectName().startsWith(QLatin1String("cbxTipo"))) continue;
            c->setFocus();
            for (int i = 0; c && i < c->count(); ++i) {
                c->setCurrentIndex(i);
                ejecuta(c->objectName() + u'=' + c->itemText(i));
            }
        }
        out << dlg.texts();
        delete w.data();
        for (QWidget *t : QApplication::topLevelWidgets())
            if (!antes.contains(t)) t->deleteLater();
        QApplication::processEvents();
        return out.join(u'\n');
    }

    // Every report's runs, by class and way of opening; `deSucursal`: the
    // reports of one branch alone.
    QMap<QString, QString> corridas(bool deSucursal) {
        QMap<QString, QString> out;
        for (const Reporte &r : reportes()) {
            if (deSucursal && r.deLaEmpresa) continue;
            const qv::shell::ClaseVentana *clase = qv::shell::VentanasRegistro::busca(QString::fromLatin1(r.clase));
            if (!clase) {
                ADD_FAILURE() << r.clase << ": no está registrada";
                continue;
            }
            int i = 0;
            for (const QVariantMap &m : r.modos())
                out[QStringLiteral("%1#%2").arg(QString::fromLatin1(r.clase)).arg(i++)] = corre(*clase, m, r.deLaFirma);
        }
        return out;
    }

    int anio_ = 0;
};

}  // namespace

namespace {

// The reports that differ from `solas`, with the lines more and less.
void comparaCon(const QMap<QString, QString> &solas, const QMap<QString, QString> &juntas, const char *cuales) {
    for (auto it = solas.cbegin(); it != solas.cend(); ++it) {
        if (juntas.value(it.key()) == it.value()) continue;
        // The first line that differs, and the lines more and lost, briefly.
        const QStringList antes = it.value().split(u'\n');
        const QStringList despues = juntas.value(it.key()).split(u'\n');
        QStringList mas, menos;
        int primera = 0;
        while (primera < antes.size() && antes.value(primera) == despues.value(primera)) ++primera;
        for (const QString &l : despues)
            if (!antes.contains(l) && mas.size() < 4) mas << l.left(150);
        for (const QString &l : antes)
            if (!despues.contains(l) && menos.size() < 4) menos << l.left(150);
        ADD_FAILURE() << cuales << ": " << it.key().toStdString() << ": línea " << primera << ": «"
                      << antes.value(primera).left(150).toStdString() << "» / «"
                      << despues.value(primera).left(150).toStdString()
                      << "» // de más: " << mas.join(QStringLiteral(" // ")).toStdString()
                      << " // de menos: " << menos.join(QStringLiteral(" // ")).toStdString();
    }
}

}  // namespace

TEST_F(Reportes, EveryReportShowsTheSameWithOrWithoutTheOthersData) {
    // Some reports write as they run (the trial balance writes the month's
    // closing entries first): a first run leaves the books as every later
    // run finds them, the others' copies with them.
    corridas(false);
    const QMap<QString, QString> solas = corridas(false);
    // The demo firm gives many reports figures of company 1 branch 1 to show
    // (33 of 102 runs with the documents sown, when this was written; the others report kinds of
    // document the firm has none of): a fixture or a run that lost them
    // would prove nothing.
    const QRegularExpression importe(QStringLiteral("[1-9][0-9,]*\\.[0-9][0-9]\\b"));
    qsizetype conCifras = 0;
    for (const QString &r : solas)
        if (r.contains(importe)) ++conCifras;
    EXPECT_GE(conCifras, 33);
    QStringList fallas = FirmaDosEmpresas::replica(business(), FirmaDosEmpresas::OtraEmpresa);
    ASSERT_TRUE(fallas.isEmpty()) << fallas.join(u'\n').toStdString();
    comparaCon(solas, corridas(false), "con la otra empresa");
    fallas = FirmaDosEmpresas::replica(business(), FirmaDosEmpresas::OtraSucursal);
    ASSERT_TRUE(fallas.isEmpty()) << fallas.join(u'\n').toStdString();
    QMap<QString, QString> deSucursal = solas;
    for (const Reporte &r : reportes())
        if (r.deLaEmpresa)
            for (auto it = deSucursal.begin(); it != deSucursal.end();)
                it = it.key().startsWith(QString::fromLatin1(r.clase) + u'#') ? deSucursal.erase(it) : ++it;
    comparaCon(deSucursal, corridas(true), "con la otra sucursal");
}
