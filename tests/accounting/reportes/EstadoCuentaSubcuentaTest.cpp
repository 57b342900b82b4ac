// The account statement per subaccount: the running balance of every
// subaccount agrees with the ledger, periods open at the end of the month
// before, references of the journal entries, the period checks and a
// subaccount whose name holds a quote.
#include "accounting/reportes/TfrmRepEdoCtaSubCta.h"
#include "data/Tfunc.h"
#include "database/procedures/ContabilidadCuadre.h"
#include "platform/sheet/ModeloRejilla.h"
#include "shell/VentanasRegistro.h"
#include "tests/accounting/reportes/ReportesFixture.h"
#include "tests/support/LibrosCuadran.h"
#include "ui_TfrmRepEdoCtaSubCta.h"

#include <QPointer>

namespace {

class EstadoCuentaSubcuenta : public qv::test::LibroMayor {
protected:
    void TearDown() override {
        delete w.data();
        LibroMayor::TearDown();
    }
    // A two-line operation with its own journal-entry type and number.
    void polizaNumerada(const QDate &dia, const QString &tipoPoliza, int numPoliza, int mes, const char *cargo,
                        const char *abono, const char *importe, const QString &descripcion) {
        const int mov = f().SiguienteNumMovimiento();
        // Test data written line by line: each line alone is an entry that does not balance, on purpose.
        qv::procedures::DescuadreDeliberado lineaSuelta25(f().Conexion());
        for (const auto &[numero, tipo] : {std::pair{cargo, "Cargo"}, std::pair{abono, "Abono"}})
            ASSERT_GT(
                f().AltaContabilidad(1, mov, QString::fromLatin1(tipo), cuenta(QString::fromLatin1(numero)),
                                     qv::Currency::fromString(QString::fromLatin1(importe)), mov, QStringLiteral("Pol"),
                                     0, QString(), tipoPoliza, numPoliza, QDateTime(dia, QTime(9, 0)), dia.year(), mes,
                                     0, descripcion, qv::Currency(), false, QString(), QString(), 0, 0, 0, QString(),
                                     qv::Rate(), QString(), 0, QString(), 0),
                0);
    }
    void abre() {
        w = new TfrmRepEdoCtaSubCta;
        w->Hoy = [] { return QDate(2024, 3, 15); };
        w->show();
    }
    // Ticks the major accounts by number ("102"); none ticks nothing.
    void marca(const QStringList &numeros) {
        qv::ui::Grid *g = w->ui->grdSubcuentas;
        for (const QString &n : numeros) {
            const QString id = QString::number(cuenta(n));
            bool hallada = false;
            for (int r = 1; r < g->rowCount(); ++r)
                if (g->cell(TfrmRepEdoCtaSubCta::colIDSubcuenta, r) == id) {
                    g->setChecked(TfrmRepEdoCtaSubCta::colMarca, r, true);
                    hallada = true;
                }
            EXPECT_TRUE(hallada) << n.toStdString();
        }
    }
    void porPeriodo(const QString &ini, const QString &fin, const QString &ejercicio) {
        w->ui->rbtPorPeriodo->click();
        w->ui->edtMesIni->setText(ini);
        w->ui->edtMesFin->setText(fin);
        w->ui->edtEjercicio->setText(ejercicio);
        w->ui->btnEjecutar->click();
    }
    void aLaFecha(const QString &fecha) {
        w->ui->rbtALaFecha->click();
        w->ui->edtFecha->setText(fecha);
        w->ui->btnEjecutar->click();
    }
    ModeloRejilla *m() const { return TfrmRepEdoCtaSubCta::Modelo(w->ui->grdEdoCtaSub); }
    static qint64 pesos(const QString &t) { return MarcoReporte::ImporteDeCelda(t) / 10000; }

    // One subaccount as listed: its heading's opening balance, its movement
    // rows and its totals row.
    struct Bloque {
        QString encabezado;
        qint64 inicial = 0, cargos = 0, abonos = 0, ultimo = 0, totCargos = 0, totAbonos = 0;
        QStringList referencias{}, fechas{};
        bool totales = false;
    };
    QList<Bloque> bloques() const {
        QList<Bloque> b;
        for (int r = 3; r < m()->rowCount(); ++r) {
            const QString c0 = m()->celda(0, r), c1 = m()->celda(1, r);
            if (c0.startsWith(QLatin1String("          "))) {
                b.append({c0.trimmed(), pesos(m()->celda(5, r))});
                b.last().ultimo = b.last().inicial;
            } else if (c1 == QLatin1String("Totales: ")) {
                b.last().totCargos = pesos(m()->celda(3, r));
                b.last().totAbonos = pesos(m()->celda(4, r));
                b.last().totales = true;
            } else if (!b.isEmpty() && !b.last().totales && !c0.isEmpty() && !c0.startsWith(u' ')) {
                b.last().cargos += pesos(m()->celda(3, r));
                b.last().abonos += pesos(m()->celda(4, r));
                b.last().ultimo = pesos(m()->celda(5, r));
                b.last().referencias << m()->celda(2, r);
                b.last().fechas << c0;
            }
        }
        return b;
    }
    Bloque bloque(const QString &nombre) const {
        for (const Bloque &b : bloques())
            if (b.encabezado.endsWith(nombre)) return b;
        ADD_FAILURE() << "sin bloque " << nombre.toStdString();
        return {};
    }
    QStringList filasCon(int col, const QString &texto) const {
        QStringList filas;
        for (int r = 3; r < m()->rowCount(); ++r)
            if (m()->celda(col, r) == texto) {
                QStringList f;
                for (int c = 0; c < 6; ++c) f << m()->celda(c, r);
                filas << f.join(u'|');
            }
        return filas;
    }
    QString nombre(const QString &numero) {
        qv::db::Query q(business(), QStringLiteral("SELECT nomcuentacontable FROM \"catalogo cuentas contables\" "
                                                   "WHERE idcuentacontable = :i"));
        q.bind(QStringLiteral("i"), cuenta(numero));
        q.open();
        return q.field(QStringLiteral("nomcuentacontable")).asString();
    }

    // The rows of one major account's block as "c0|c1|...|c5": from its
    // heading to its closing row.
    QStringList bloqueMayor(const QString &numero) {
        const QString titulo = nombre(numero);
        QStringList filas;
        for (int r = 3; r < m()->rowCount(); ++r) {
            const QString c0 = m()->celda(0, r);
            if (filas.isEmpty() &&
                !(c0.startsWith(QLatin1String("   ")) && !c0.startsWith(QLatin1String("    ")) && c0.endsWith(titulo)))
                continue;
            QStringList f;
            for (int c = 0; c < 6; ++c) f << m()->celda(c, r);
            filas << f.join(u'|');
            if (m()->celda(1, r) == QLatin1String("Totales cuenta de mayor: ")) break;
        }
        return filas;
    }
    QString posicion(const QString &numero) {
        qv::db::Query q(business(), QStringLiteral("SELECT posicion FROM \"catalogo cuentas contables\" "
                                                   "WHERE idcuentacontable = :i"));
        q.bind(QStringLiteral("i"), cuenta(numero));
        q.open();
        return q.field(QStringLiteral("posicion")).asString();
    }
    // A heading as listed: a major account's ("102") or a subaccount's, with
    // its opening balance.
    QString encabezado(const QString &numero, const char *saldo) {
        const QString formato = numero.contains(u'.') ? QStringLiteral("          %1 %2") : QStringLiteral("   %1  %2");
        return formato.arg(posicion(numero), nombre(numero)) + QStringLiteral("|||Saldo inicial: ||") +
               QString::fromLatin1(saldo);
    }
    // More of the ledger for the grid's exact rows: an opening from the
    // year before, a subaccount that moved only two years before, two
    // movements of one day (listed in the order they were posted), a kind
    // stored in capitals, a "Tran" reference and a description that says
    // "totales" in its middle.
    void libroAmplio() {
        poliza(QDate(2023, 11, 30), {{"102.1", "Cargo", "500"}, {"301", "Abono", "500"}});
        subcuenta("102", 90, QStringLiteral("CAJA CHICA PRUEBA"));
        poliza(QDate(2022, 6, 1), {{"102.90", "Cargo", "250"}, {"301", "Abono", "250"}});
        polizaNumerada(QDate(2024, 2, 10), QStringLiteral("Tran"), 4, 2, "102.1", "401.1", "5",
                       QStringLiteral("Mayúsculas"));
        exec(QStringLiteral("UPDATE contabilidad SET tipomovimiento = 'CARGO' WHERE descripcion = :d AND "
                            "tipomovimiento = 'Cargo'"),
             {{"d", QStringLiteral("Mayúsculas")}});
        polizaNumerada(QDate(2024, 3, 3), QStringLiteral("Diario"), 9, 3, "601.3", "102.1", "40",
                       QStringLiteral("Cuadre de totales"));
    }

    QPointer<TfrmRepEdoCtaSubCta> w;
};

// The exact rows of a major account: the opening balance of each
// subaccount from every earlier movement (the year before, and two years
// before for one that moved only then), the movements of one day in the
// order they were posted, a kind stored in capitals counted as a cargo, the
// references and the running balance; a movement whose description says
// "totales" anywhere, in any case, gets the totals' rule like the totals rows.
TEST_F(EstadoCuentaSubcuenta, TheRowsOfAMajorAccountExactly) {
    qv::test::librosRotosAProposito(
        "escribe a mano líneas contables sin su contrapartida, una línea que no es Cargo ni Abono para lo que prueba");
    libroAmplio();
    abre();
    marca({QStringLiteral("102")});
    porPeriodo(QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("2024"));
    EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->lastText().toStdString();
    EXPECT_EQ(bloqueMayor(QStringLiteral("102")),
              (QStringList{
                  encabezado(QStringLiteral("102"), "100,750.00"),
                  encabezado(QStringLiteral("102.1"), "100,500.00"),
                  QStringLiteral("10/02/2024|Mayúsculas|Tran 2 - 4|5.00||100,505.00"),
                  QStringLiteral("20/02/2024|Prueba|Diario 1||3,000.00|97,505.00"),
                  QStringLiteral("03/03/2024|Prueba|Diario 1|11,600.00||109,105.00"),
                  QStringLiteral("03/03/2024|Cuadre de totales|Diario 9||40.00|109,065.00"),
                  QStringLiteral("|Totales: ||11,605.00|3,040.00|"),
                  encabezado(QStringLiteral("102.90"), "250.00"),
                  QStringLiteral("|Totales: ||0.00|0.00|"),
                  QStringLiteral("|Totales cuenta de mayor: ||11,605.00|3,040.00|109,315.00"),
              }));
    EXPECT_EQ(m()->rowCount(), 14);
    EXPECT_EQ(w->RenglonesTotales, (QList<int>{9, 10, 12, 13}));
    EXPECT_EQ(w->ui->edtTotCargosMay->text(), QStringLiteral("11,605.00"));
    EXPECT_EQ(w->ui->edtTotAbonosMay->text(), QStringLiteral("3,040.00"));
    EXPECT_EQ(w->ui->edtTotSaldosMay->text(), QStringLiteral("109,315.00"));
    // "A la Fecha" starts at zero and lists every movement up to the day,
    // the earlier years' too.
    aLaFecha(QStringLiteral("03/03/2024"));
    EXPECT_EQ(bloqueMayor(QStringLiteral("102")),
              (QStringList{
                  encabezado(QStringLiteral("102"), "0.00"),
                  encabezado(QStringLiteral("102.1"), "0.00"),
                  QStringLiteral("30/11/2023|Prueba|Diario 1|500.00||500.00"),
                  QStringLiteral("10/01/2024|Prueba|Diario 1|100,000.00||100,500.00"),
                  QStringLiteral("10/02/2024|Mayúsculas|Tran 2 - 4|5.00||100,505.00"),
                  QStringLiteral("20/02/2024|Prueba|Diario 1||3,000.00|97,505.00"),
                  QStringLiteral("03/03/2024|Prueba|Diario 1|11,600.00||109,105.00"),
                  QStringLiteral("03/03/2024|Cuadre de totales|Diario 9||40.00|109,065.00"),
                  QStringLiteral("|Totales: ||112,105.00|3,040.00|"),
                  encabezado(QStringLiteral("102.90"), "0.00"),
                  QStringLiteral("01/06/2022|Prueba|Diario 1|250.00||250.00"),
                  QStringLiteral("|Totales: ||250.00|0.00|"),
                  QStringLiteral("|Totales cuenta de mayor: ||112,355.00|3,040.00|109,315.00"),
              }));
}

// Ticking major accounts lists each of them with the very rows the run of
// the whole chart gives it, in every kind of period: the opening balances of
// the ticked ones alone are the same as the whole chart's.
TEST_F(EstadoCuentaSubcuenta, TickedMajorsListTheRowsOfTheWholeChart) {
    qv::test::librosRotosAProposito(
        "escribe a mano líneas contables sin su contrapartida, una línea que no es Cargo ni Abono para lo que prueba");
    libroAmplio();
    const struct {
        bool periodo;
        const char *fecha, *ini, *fin;
    } casos[] = {
        {true, "", "2", "3"},
        {true, "", "1", "12"},
        {false, "20/02/2024", "", ""},
        {false, "31/12/2024", "", ""},
    };
    const QStringList mayores{QStringLiteral("102"), QStringLiteral("401"), QStringLiteral("601")};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.periodo ? std::string(c.ini) + "-" + c.fin : std::string(c.fecha));
        const auto corre = [&] {
            if (c.periodo)
                porPeriodo(QString::fromLatin1(c.ini), QString::fromLatin1(c.fin), QStringLiteral("2024"));
            else
                aLaFecha(QString::fromLatin1(c.fecha));
            EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->lastText().toStdString();
        };
        abre();
        corre();
        QList<QStringList> todas;
        for (const QString &n : mayores) {
            todas << bloqueMayor(n);
            EXPECT_GE(todas.last().size(), 3) << n.toStdString();
        }
        delete w.data();
        abre();
        marca({QStringLiteral("102"), QStringLiteral("601")});
        corre();
        EXPECT_EQ(bloqueMayor(QStringLiteral("102")), todas[0]);
        EXPECT_EQ(bloqueMayor(QStringLiteral("601")), todas[2]);
        EXPECT_TRUE(bloqueMayor(QStringLiteral("401")).isEmpty());
        delete w.data();
    }
}

// Every subaccount's last balance is its opening plus its cargos less its
// abonos by its nature, and both ends agree with the ledger's own balance.
TEST_F(EstadoCuentaSubcuenta, RunningBalanceAgreesWithTheLedgerInBothModes) {
    EXPECT_TRUE(qv::shell::VentanasRegistro::registrada(QStringLiteral("TfrmRepEdoCtaSubCta")));
    struct Caso {
        bool periodo;
        const char *fecha, *ini, *fin;
        QList<std::tuple<const char *, qint64, qint64>> esperado;  // subaccount, opening, last
    } casos[] = {
        {true, "", "2", "3", {{"102.1", 100000, 108600}, {"401.1", 0, 10000}, {"209.1", 0, 1600}}},
        {true, "", "3", "3", {{"102.1", 97000, 108600}, {"401.1", 10000, 10000}}},
        {false, "20/02/2024", "", "", {{"102.1", 0, 97000}, {"401.1", 0, 10000}, {"601.3", 0, 3000}}},
    };
    abre();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.periodo ? c.ini : c.fecha);
        if (c.periodo)
            porPeriodo(QString::fromLatin1(c.ini), QString::fromLatin1(c.fin), QStringLiteral("2024"));
        else
            aLaFecha(QString::fromLatin1(c.fecha));
        EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->lastText().toStdString();
        qint64 cargos = 0, abonos = 0;
        for (const Bloque &b : bloques()) {
            cargos += b.totCargos;
            abonos += b.totAbonos;
            EXPECT_EQ(b.cargos, b.totCargos) << b.encabezado.toStdString();
            EXPECT_EQ(b.abonos, b.totAbonos) << b.encabezado.toStdString();
        }
        for (const auto &[numero, inicial, ultimo] : c.esperado) {
            const QString n = QString::fromLatin1(numero);
            const Bloque b = bloque(nombre(n));
            EXPECT_EQ(b.inicial, inicial) << numero;
            EXPECT_EQ(b.ultimo, ultimo) << numero;
            const bool acreedora = n.startsWith(u'4') || n.startsWith(u'2');
            EXPECT_EQ(b.ultimo, b.inicial + (acreedora ? b.abonos - b.cargos : b.cargos - b.abonos)) << numero;
            const int id = cuenta(n);
            if (c.periodo) {
                EXPECT_EQ(func->SaldoCuentaAFecha(id, QDateTime(w->FechaSaldoInicial, QTime())).raw() / 10000,
                          b.inicial)
                    << numero;
            }
            EXPECT_EQ(func->SaldoCuentaAFecha(id, QDateTime(w->FechaCorte, QTime())).raw() / 10000, b.ultimo) << numero;
        }
        EXPECT_EQ(pesos(w->ui->edtTotCargosMay->text()), cargos);
        EXPECT_EQ(pesos(w->ui->edtTotAbonosMay->text()), abonos);
        // "A la Fecha" starts every account and major account at zero.
        if (!c.periodo)
            for (int r = 3; r < m()->rowCount(); ++r)
                if (m()->celda(3, r) == QLatin1String("Saldo inicial: ")) {
                    EXPECT_EQ(m()->celda(5, r), "0.00");
                }
    }
    // The day itself counts in "A la Fecha": the 20 February payment is in.
    EXPECT_EQ(bloque(nombre(QStringLiteral("102.1"))).fechas,
              (QStringList{QStringLiteral("10/01/2024"), QStringLiteral("20/02/2024")}));
}

// A range from January opens at 31 December of the year before; the chosen
// major accounts alone are listed, each closed by its own totals row.
TEST_F(EstadoCuentaSubcuenta, JanuaryOpensAtDecemberAndEachMajorClosesOnItsOwn) {
    poliza(QDate(2023, 12, 28), {{"102.1", "Cargo", "500"}, {"301", "Abono", "500"}});
    abre();
    marca({QStringLiteral("102"), QStringLiteral("401")});
    porPeriodo(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("2024"));
    EXPECT_EQ(w->FechaSaldoInicial, QDate(2023, 12, 31));
    const Bloque bancos = bloque(nombre(QStringLiteral("102.1")));
    EXPECT_EQ(bancos.inicial, 500);
    EXPECT_EQ(bancos.ultimo, 97500);
    QStringList encabezados;
    for (const Bloque &b : bloques()) encabezados << b.encabezado;
    EXPECT_EQ(encabezados.size(), 2) << encabezados.join(u',').toStdString();
    // Banks: 500 opening + 100,000 − 3,000; sales (credit nature): 10,000.
    EXPECT_EQ(filasCon(1, QStringLiteral("Totales cuenta de mayor: ")),
              (QStringList{QStringLiteral("|Totales cuenta de mayor: ||100,000.00|3,000.00|97,500.00"),
                           QStringLiteral("|Totales cuenta de mayor: ||0.00|10,000.00|10,000.00")}));
    EXPECT_EQ(w->ui->edtTotCargosMay->text(), QStringLiteral("100,000.00"));
    EXPECT_EQ(w->ui->edtTotAbonosMay->text(), QStringLiteral("13,000.00"));
    EXPECT_EQ(w->RenglonesTotales.size(), 4);
}

// References: "Tarj." and "Tran" carry the month; a subaccount whose name
// holds a quote still finds its movements.
TEST_F(EstadoCuentaSubcuenta, ReferencesAndAQuotedName) {
    exec(QStringLiteral("UPDATE \"catalogo cuentas contables\" SET nomcuentacontable = 'BANCO D''ORO' "
                        "WHERE idcuentacontable = :i"),
         {{"i", cuenta(QStringLiteral("102.1"))}});
    polizaNumerada(QDate(2024, 3, 8), QStringLiteral("Tarj."), 7, 3, "102.1", "401.1", "10", QStringLiteral("a"));
    polizaNumerada(QDate(2024, 3, 9), QStringLiteral("Diario"), 7, 3, "102.1", "401.1", "20", QStringLiteral("b"));
    abre();
    marca({QStringLiteral("102")});
    porPeriodo(QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("2024"));
    const Bloque b = bloque(QStringLiteral("BANCO D'ORO"));
    EXPECT_EQ(b.referencias,
              (QStringList{QStringLiteral("Diario 1"), QStringLiteral("Tarj. 3 - 7"), QStringLiteral("Diario 7")}));
    EXPECT_EQ(b.ultimo, 97000 + 11600 + 30);
    EXPECT_EQ(m()->celda(0, 1), QStringLiteral("ESTADO DE CUENTA POR SUBCUENTA AL 31 DE MARZO DE 2024"));
}

// An account of an unknown nature keeps its opening balance, and the run
// ends in one message naming it once per movement.
TEST_F(EstadoCuentaSubcuenta, UnknownNatureIsToldOnceAtTheEnd) {
    exec(QStringLiteral("UPDATE \"catalogo cuentas contables\" SET naturaleza = 'Mixta' WHERE idcuentacontable = :i"),
         {{"i", cuenta(QStringLiteral("102.1"))}});
    abre();
    marca({QStringLiteral("102")});
    porPeriodo(QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("2024"));
    const QString nombreBanco = nombre(QStringLiteral("102.1"));
    const QString frase = QStringLiteral("No se pudo determinar el tipo de cuenta: 1 %1. ").arg(nombreBanco);
    EXPECT_EQ(dlg->texts(),
              QStringList{QStringLiteral("Hubo un error: Faltaron las sig. subcuentas: ") + frase + frase});
    const Bloque b = bloque(nombreBanco);
    EXPECT_EQ(b.ultimo, b.inicial);
    EXPECT_EQ(b.totCargos, 11600);
}

// The period fields, checked in order: each refusal names its field and
// leaves the grid empty; a good period titles the run with its last day.
TEST_F(EstadoCuentaSubcuenta, PeriodChecks) {
    const struct {
        const char *ini, *fin, *ejercicio, *mensaje, *titulo;
    } casos[] = {
        {"", "3", "2024", "Capture el mes inicial", nullptr},
        {"1", "", "2024", "Capture el mes final", nullptr},
        {"1", "2", "", "Capture el ejercicio", nullptr},
        {"5", "4", "2024", "El mes final debe ser mayor o igual al mes inicial", nullptr},
        {"1", "13", "2024", "Capture un mes válido", nullptr},
        {"0", "2", "2024", "Capture un mes válido", nullptr},
        {"1", "2", "2024", nullptr, "ESTADO DE CUENTA POR SUBCUENTA AL 29 DE FEBRERO DE 2024"},
        {"2", "2", "2023", nullptr, "ESTADO DE CUENTA POR SUBCUENTA AL 28 DE FEBRERO DE 2023"},
    };
    abre();
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.ini) + "-" + c.fin + "/" + c.ejercicio);
        aLaFecha(QStringLiteral("15/03/2024"));  // a full grid the refusal must empty
        dlg->clear();
        porPeriodo(QString::fromLatin1(c.ini), QString::fromLatin1(c.fin), QString::fromLatin1(c.ejercicio));
        if (c.mensaje) {
            EXPECT_EQ(dlg->texts(), QStringList{QString::fromUtf8(c.mensaje)});
            EXPECT_EQ(m()->rowCount(), 3);  // the title and heading rows alone
            EXPECT_EQ(w->ui->edtTotSaldosMay->text(), QStringLiteral("0.00"));
        } else {
            EXPECT_TRUE(dlg->texts().isEmpty()) << dlg->lastText().toStdString();
            EXPECT_EQ(m()->celda(0, 1), QString::fromUtf8(c.titulo));
        }
    }
    dlg->clear();
    aLaFecha(QString());
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Capture una fecha válida")});
}

}  // namespace
