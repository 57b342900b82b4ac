// Every supporting-statement family read from the ledger: the same small
// case (two subaccounts, a movement of the year before, two months and a
// new document in March) posted through the posting routine, its grid
// against the family's expected file, and its "Saldo Total" against the
// ledger balance of the two subaccounts, from the family's side.
#include "accounting/reportes/EstadoCuentaSoporte.h"
#include "accounting/reportes/TfrmRepEdosDeCuenta.h"
#include "data/Tfunc.h"
#include "platform/sheet/ModeloRejilla.h"
#include "tests/accounting/reportes/ReportesFixture.h"
#include "ui_TfrmRepEdosDeCuenta.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QStandardItemModel>
#include <QTableView>

namespace {

using namespace qv::soporte;

struct Caso {
    const char *rejilla, *mayor, *fijo;
    // The source document of the first and of the second document's
    // movements: a sundry debtor, an advance or a sundry creditor, or a
    // journal entry of its own for the other families.
    const char *documento;
};

const Caso kCasos[] = {
    {"grdSubsidio", "116", "", "Pol"},
    {"grdCreditos", "216", "", "Pol"},
    {"grdDeudoresEmp", "107", "", "Pol"},
    {"grdDeudoresVar", "106", "", "Deudor Div"},
    {"grdAntiProvBien", "109", "", "Anti"},
    {"grdAcreedorDiverso", "206", "", "Acreed Div"},
    {"grdIVAporRec", "112", "", "Pol"},
    {"grdIVARec", "113", "", "Pol"},
    {"grdIVAporCob", "208", "", "Pol"},
    {"grdIVACob", "209", "", "Pol"},
    {"grdAnticipoISR", "114", "Anticipos ISR", "Pol"},
    {"grdAnticipoIVA", "114", "Anticipos IVA", "Pol"},
    {"grdRetISRHonorarios", "210", "Retenciones ISR 10% Honorarios", "Pol"},
    {"grdRetIVAHonorarios", "210", "Retenciones IVA 10% Honorarios", "Pol"},
    {"grdRetIVAFletes", "210", "Retenciones IVA 4% Fletes", "Pol"},
    {"grdRetISRArrendamiento", "210", "Retenciones ISR 10% Arrendamiento", "Pol"},
    {"grdRetIVAArrendamiento", "210", "Retenciones IVA 10% Arrendamiento", "Pol"},
    {"grdIncentivosPagar", "214", "", "Pol"},
    {"grdISPTPagar", "210", "ISPT", "Pol"},
    {"grdSegPatron", "210", "Seguro Social Patron", "Pol"},
    {"grdInfoPatron", "210", "Infonavit, RCV y Amortizacion", "Pol"},
    {"grdSegTrabajador", "210", "IMSS Trabajador", "Pol"},
    {"grd3SobreNomina", "210", "2% S/Nominas", "Pol"},
};

// One line per row: "*" for bold, "_" for underlined, the cells between
// bars, the merge.
QString textoDe(const Estado &e) {
    QString t;
    for (const Renglon &r : e.renglones) {
        t += QString(r.negrita ? u'*' : u' ') + (r.subrayado ? QStringLiteral("_") : QString()) + r.celdas.join(u'|');
        if (r.unirDesde >= 0) t += QStringLiteral(" [%1-%2]").arg(r.unirDesde).arg(r.unirHasta);
        t += u'\n';
    }
    return t;
}

class EstadoCuentaSoporteFamilias : public qv::test::LibroMayor {
protected:
    // The document ids the two documents of a family's case take.
    std::pair<int, int> documentos(const char *codigo) {
        const auto dos = [&](const QString &alta, const QString &ultimo) {
            for (int n : {901, 902}) exec(alta, {{"n", n}});
            const int segundo = int(uno(ultimo));
            return std::pair<int, int>{segundo - 1, segundo};
        };
        if (qstrcmp(codigo, "Deudor Div") == 0)
            return dos(QStringLiteral("INSERT INTO \"deudores diversos\" (idempresa, idsucursal, numdocumento, "
                                      "ejercicio, mes, fecha) VALUES (1, 1, :n, 2023, 12, '2023-12-01')"),
                       QStringLiteral("SELECT MAX(iddeudordiverso) FROM \"deudores diversos\""));
        if (qstrcmp(codigo, "Anti") == 0)
            return dos(QStringLiteral("INSERT INTO anticipos (idempresa, idsucursal, tipoanticipo, numanticipo, "
                                      "fechaanticipo) VALUES (1, 1, 'Proveedor', :n, '2023-12-01')"),
                       QStringLiteral("SELECT MAX(idanticipo) FROM anticipos"));
        if (qstrcmp(codigo, "Acreed Div") == 0)
            return dos(QStringLiteral("INSERT INTO \"acreedores diversos\" (idempresa, idsucursal, numdocumento, "
                                      "ejercicio, mes, fecha) VALUES (1, 1, :n, 2023, 12, '2023-12-01')"),
                       QStringLiteral("SELECT MAX(idacreedordiverso) FROM \"acreedores diversos\""));
        return {0, 0};
    }

    // The case of a family: subaccounts "<grid> A" and "<grid> B" under its
    // major, five movements against the bank.
    QStringList libro(const Caso &c, int posicion) {
        const QString a = QString::fromLatin1(c.rejilla) + QStringLiteral(" A");
        const QString b = QString::fromLatin1(c.rejilla) + QStringLiteral(" B");
        subcuenta(c.mayor, posicion, a, QString::fromUtf8(c.fijo));
        subcuenta(c.mayor, posicion + 1, b, QString::fromUtf8(c.fijo));
        const auto [doc1, doc2] = documentos(c.documento);
        const struct {
            int sub;
            QDate dia;
            const char *tipo, *importe;
            int documento;
        } lineas[] = {
            {posicion, QDate(2023, 12, 20), "Cargo", "100", doc1},
            {posicion, QDate(2024, 1, 10), "Cargo", "500", doc1},
            {posicion, QDate(2024, 1, 15), "Abono", "200", doc1},
            {posicion, QDate(2024, 3, 5), "Abono", "50", doc2},
            {posicion + 1, QDate(2024, 3, 6), "Cargo", "70", doc2},
        };
        for (const auto &l : lineas) {
            const int mov = f().SiguienteNumMovimiento();
            const QString documento = QString::fromLatin1(c.documento);
            const int id = l.documento > 0 ? l.documento : mov;
            const QByteArray sub = QByteArray(c.mayor) + '.' + QByteArray::number(l.sub);
            linea(mov, l.dia, sub.constData(), l.tipo, l.importe, QStringLiteral("Diario"), id, documento);
            linea(mov, l.dia, "102.1", qstrcmp(l.tipo, "Cargo") == 0 ? "Abono" : "Cargo", l.importe,
                  QStringLiteral("Diario"), id, documento);
        }
        return {a, b};
    }

    // The name of a major account of the demo chart, by which the window
    // finds its family.
    QString nombreMayor(const char *numero) {
        qv::db::Query q(business(), QStringLiteral("SELECT nomcuentacontable FROM \"catalogo cuentas contables\" "
                                                   "WHERE idcuentacontable = :id"));
        q.bind(QStringLiteral("id"), cuenta(QString::fromLatin1(numero)));
        q.open();
        return q.field(QStringLiteral("nomcuentacontable")).asString();
    }

    // The ledger balance of the subaccounts at the end of a day, seen from
    // the family's side: a debit family over a credit account reads it
    // with the sign turned.
    qint64 saldoLibro(const Familia &fam, const QStringList &subcuentas, const char *mayor, const QDate &dia) {
        qint64 s = 0;
        for (const QString &n : subcuentas)
            s += func->SaldoCuentaAFecha(int(uno(QStringLiteral("SELECT idcuentacontable FROM \"catalogo cuentas "
                                                                "contables\" WHERE nomcuentacontable = :n"),
                                                 {{"n", n}})),
                                         QDateTime(dia, QTime()))
                     .raw();
        const bool cuentaDeudora =
            uno(QStringLiteral("SELECT COUNT(*) FROM \"catalogo cuentas contables\" WHERE idcuentacontable = :m "
                               "AND naturaleza = 'Deudora'"),
                {{"m", cuenta(QString::fromLatin1(mayor))}}) > 0;
        return fam.deudora == cuentaDeudora ? s : -s;
    }
};

QString esperado(const QString &archivo) {
    QFile f(QStringLiteral(QV_REPORTES_DATOS "/") + archivo);
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("(sin archivo %1)").arg(archivo);
    return QString::fromUtf8(f.readAll());
}

TEST_F(EstadoCuentaSoporteFamilias, EveryFamilyGridAndTotalAgreeWithTheLedger) {
    int posicion = 50;
    for (const Caso &c : kCasos) {
        SCOPED_TRACE(c.rejilla);
        const Familia *fam = familiaDe(nombreMayor(c.mayor), QString::fromUtf8(c.fijo));
        ASSERT_NE(fam, nullptr);
        ASSERT_STREQ(fam->nombre, c.rejilla);
        const QStringList subcuentas = libro(c, posicion);
        posicion += 2;
        const int mayor = cuenta(QString::fromLatin1(c.mayor));

        Periodo alDia;
        alDia.fechaCorte = QDate(2024, 3, 31);
        QString consulta;
        const Estado e = arma(*fam, leeMovimientos(business(), *fam, mayor, subcuentas, alDia, &consulta));
        EXPECT_FALSE(consulta.contains(subcuentas.first()));
        EXPECT_EQ(e.total, saldoLibro(*fam, subcuentas, c.mayor, alDia.fechaCorte));
        const QString archivo = QString::fromLatin1(c.rejilla) + QStringLiteral(".txt");
        // QV_ESCRIBE_ESPERADOS names a folder where the grids as computed
        // now are written for review; the comparison is always with the
        // committed file, which only a reviewer replaces.
        if (const QString carpeta = qEnvironmentVariable("QV_ESCRIBE_ESPERADOS"); !carpeta.isEmpty()) {
            ASSERT_TRUE(QDir().mkpath(carpeta));
            QFile f(QDir(carpeta).filePath(archivo));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(textoDe(e).toUtf8());
        }
        EXPECT_EQ(textoDe(e), esperado(archivo));

        // January to March of 2024: the movements of those months, the year
        // before left out.
        Periodo trimestre;
        trimestre.porPeriodo = true;
        trimestre.ejercicio = 2024;
        trimestre.mesIni = 1;
        trimestre.mesFin = 3;
        const Estado t = arma(*fam, leeMovimientos(business(), *fam, mayor, subcuentas, trimestre));
        EXPECT_EQ(t.total, saldoLibro(*fam, subcuentas, c.mayor, QDate(2024, 3, 31)) -
                               saldoLibro(*fam, subcuentas, c.mayor, QDate(2023, 12, 31)));
    }
}

// The bimonthly settlements the Infonavit credits order by: two months each.
TEST_F(EstadoCuentaSoporteFamilias, EachMonthHasItsBimonthlySettlement) {
    for (int mes = 1; mes <= 12; ++mes)
        EXPECT_EQ(uno(QStringLiteral("SELECT numliqbim FROM conta_general.liqbimestral WHERE mes = :m"), {{"m", mes}}),
                  (mes + 1) / 2)
            << mes;
}

// The window: under the tax majors every ticked subaccount is a statement
// of its own in its family's tab; a range of months names both months.
TEST_F(EstadoCuentaSoporteFamilias, TaxSubaccountsEachFillTheirOwnTab) {
    const Caso *ispt = nullptr, *imss = nullptr;
    for (const Caso &c : kCasos) {
        if (qstrcmp(c.rejilla, "grdISPTPagar") == 0) ispt = &c;
        if (qstrcmp(c.rejilla, "grdSegPatron") == 0) imss = &c;
    }
    const QStringList deIspt = libro(*ispt, 60), deImss = libro(*imss, 70);
    QPointer<TfrmRepEdosDeCuenta> w = new TfrmRepEdosDeCuenta;
    w->Hoy = [] { return QDate(2024, 4, 2); };
    w->show();
    const auto nodos =
        w->Arbol->match(w->Arbol->index(0, 0), Qt::UserRole + 2, cuenta(QStringLiteral("210")), 1, Qt::MatchRecursive);
    ASSERT_EQ(nodos.size(), 1);
    QStandardItem *mayor = w->Arbol->itemFromIndex(nodos.first());
    for (int s = 0; s < mayor->rowCount(); ++s)
        if (QStringList(deIspt + deImss).contains(mayor->child(s)->text())) mayor->child(s)->setCheckState(Qt::Checked);

    w->ui->rbtPorPeriodo->click();
    w->ui->edtEjercicio->setText(QStringLiteral("2024"));
    w->ui->edtMesIni->setText(QStringLiteral("1"));
    w->ui->edtMesFin->setText(QStringLiteral("3"));
    w->ui->btnEjecutar->click();
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->lastText().toStdString();
    QStringList visibles;
    for (int i = 0; i < w->ui->PageControl->count(); ++i)
        if (w->ui->PageControl->isTabVisible(i)) visibles << w->ui->PageControl->tabText(i);
    EXPECT_EQ(visibles, (QStringList{QStringLiteral("ISPT POR PAGAR"), QStringLiteral("SEGURO SOCIAL PATRON")}));
    EXPECT_EQ(w->ui->PageControl->count(), 27);

    // The last subaccount of each family is the one its tab keeps.
    const struct {
        const char *rejilla, *titulo, *total;
    } tabs[] = {
        {"grdISPTPagar", "ESTADO DE CUENTA DE ISPT POR PAGAR DE ENE - MAR 2024", "70.00"},
        {"grdSegPatron", "ESTADO DE CUENTA DE SEGURO SOCIAL PATRON DE ENE - MAR 2024", "70.00"},
    };
    for (const auto &t : tabs) {
        ModeloRejilla *m = TfrmRepEdosDeCuenta::Modelo(w->Rejilla(QString::fromLatin1(t.rejilla)));
        EXPECT_EQ(m->celda(0, 1), QString::fromLatin1(t.titulo));
        const qv::soporte::Familia *f = qv::soporte::familiaDeRejilla(QString::fromLatin1(t.rejilla));
        QString total;
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->celda(f->colSaldo - 2, r) == QLatin1String("Saldo Total")) total = m->celda(f->colSaldo, r);
        EXPECT_EQ(total, QString::fromLatin1(t.total)) << t.rejilla;
    }
    delete w.data();
}

}  // namespace
