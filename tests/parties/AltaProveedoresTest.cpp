// The supplier master driven through its controls on the demo firm: a
// supplier of each kind registered and changed, the refusals of the save
// (nothing written), and the supplier handed back to a calling window.
#include "parties/ReceptorProveedor.h"
#include "parties/TfrmAltaProveedores.h"
#include "tests/data/TfuncFixture.h"
#include "tests/support/ScriptedDialogs.h"
#include "ui_TfrmAltaProveedores.h"

#include <QPointer>
#include <QTest>

namespace {

class VentanaCompras : public QWidget, public ReceptorProveedor {
public:
    void RecibeProveedor(const ProveedorDevuelto &p) override { recibidos.append(p); }
    QList<ProveedorDevuelto> recibidos;
};

// One supplier as the clerk types it.
struct Captura {
    const char *caso;
    bool extranjero;
    const char *persona;  // "Física" or "Moral"
    const char *nombres, *paterno, *materno, *razonSocial, *rfcTecleado;
    const char *pais;  // empty: the proposed one (MÉXICO)
};

class AltaProveedores : public qv::test::TfuncDb {
protected:
    void SetUp() override {
        TfuncDb::SetUp();
        if (IsSkipped()) return;
        dbm().RazonSocial = QStringLiteral("Empresa Demo");
        dbm().ClaveModificar = QStringLiteral("clave");
        dlg = std::make_unique<qv::ui::ScriptedDialogs>();
    }
    void TearDown() override {
        if (w) delete w.data();
        dlg.reset();
        TfuncDb::TearDown();
    }
    QString texto(const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> values = {}) {
        qv::db::Query q(business(), sql);
        for (const auto &[n, v] : values) q.bind(QString::fromLatin1(n), v);
        q.open();
        return q.eof() ? QString() : q.field(q.fieldNames().first()).asString();
    }
    qint64 proveedores() { return uno(QStringLiteral("SELECT COUNT(*) AS n FROM proveedores")); }

    TfrmAltaProveedores *abre(QWidget *duenio = nullptr, const QString &origen = {}, int idProveedor = 0) {
        w = new TfrmAltaProveedores(duenio);
        w->Origen = origen;
        w->IDProveedor = idProveedor;
        w->show();
        return w;
    }
    void escribe(QLineEdit *e, const QString &t) {
        e->setFocus();
        e->clear();
        QTest::keyClicks(e, t);
    }
    void elige(QComboBox *c, const QString &t) {
        const int i = c->findText(t);
        ASSERT_GE(i, 0) << t.toStdString();
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    void captura(const Captura &c) {
        if (c.extranjero)
            elige(w->ui->cbxTipoMoneda, QStringLiteral("Extranjero"));
        else
            elige(w->ui->cbxTipoPersona, QString::fromUtf8(c.persona));
        if (*c.razonSocial) escribe(w->ui->edtRazonSocial, QString::fromUtf8(c.razonSocial));
        if (*c.nombres) {
            escribe(w->ui->edtNombres, QString::fromUtf8(c.nombres));
            escribe(w->ui->edtAPaterno, QString::fromUtf8(c.paterno));
            escribe(w->ui->edtAMaterno, QString::fromUtf8(c.materno));
        }
        if (*c.rfcTecleado) {
            QLineEdit *rfc =
                QString::fromUtf8(c.persona) == QStringLiteral("Moral") ? w->ui->edtRFCMoral : w->ui->edtRFCFisica;
            escribe(rfc, QString::fromUtf8(c.rfcTecleado));
        }
        if (*c.pais) elige(w->ui->cbxPais, QString::fromUtf8(c.pais));
        escribe(w->ui->edtCalle, QStringLiteral("AV. JUAREZ"));
    }
    void guarda() { QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton); }

    std::unique_ptr<qv::ui::ScriptedDialogs> dlg;
    QPointer<TfrmAltaProveedores> w;
};

TEST_F(AltaProveedores, EachKindRegisteredInItsStoredFormThenChanged) {
    struct Caso {
        Captura captura;
        const char *moneda, *persona, *nomproveedor, *paterno, *rfcGuardado;
    };
    const QString extranjero = [this] {
        QString r;
        f().RFCGenerico(QStringLiteral("Extranjero"), r);
        return r;
    }();
    const Caso casos[] = {
        {{"física", false, "Física", "JUAN CARLOS", "PEREZ", "LOPEZ", "", "PELJ-800115-AB1", ""},
         "Pesos",
         "Física",
         "JUAN CARLOS PEREZ LOPEZ",
         "PEREZ",
         "PELJ800115AB1"},
        {{"moral", false, "Moral", "", "", "", "COMERCIALIZADORA DEL NORTE", "CNO-010101-AB1", ""},
         "Pesos",
         "Moral",
         "COMERCIALIZADORA DEL NORTE",
         "COMERCIALIZADORA DEL NORTE",
         " CNO010101AB1"},
        {{"extranjero", true, "Moral", "", "", "", "ACME SUPPLY INC", "", "Estados Unidos de América"},
         "Dólares",
         "Física",
         "ACME SUPPLY INC",
         "ACME SUPPLY INC",
         nullptr},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.captura.caso);
        abre();
        ASSERT_EQ(dlg->texts(), QStringList());
        captura(c.captura);
        const int idMoneda = f().IDMonedaPorTipo(QString::fromUtf8(c.moneda));
        const int maximo = int(uno(QStringLiteral("SELECT MAX(numproveedor) FROM proveedores WHERE tipoproveedor = "
                                                  "'Bienes' AND idmoneda = :m"),
                                   {{"m", idMoneda}}));
        const int numero = w->ui->edtNumProveedor->text().toInt();
        EXPECT_EQ(numero, std::max(2, maximo + 1));
        guarda();
        ASSERT_EQ(dlg->texts(), QStringList());
        const qint64 id = uno(QStringLiteral("SELECT idproveedor FROM proveedores WHERE numproveedor = :n AND "
                                             "idmoneda = :m AND tipoproveedor = 'Bienes'"),
                              {{"n", numero}, {"m", idMoneda}});
        ASSERT_GT(id, 0);
        auto col = [&](const char *c) {
            return texto(QStringLiteral("SELECT %1 FROM proveedores WHERE idproveedor = :i").arg(QLatin1String(c)),
                         {{"i", id}});
        };
        EXPECT_EQ(col("tipopersona"), QString::fromUtf8(c.persona));
        EXPECT_EQ(col("nomproveedor"), QString::fromUtf8(c.nomproveedor));
        EXPECT_EQ(col("paterno"), QString::fromUtf8(c.paterno));
        EXPECT_EQ(col("rfc"), c.rfcGuardado ? QString::fromUtf8(c.rfcGuardado) : extranjero);
        EXPECT_GT(uno(QStringLiteral("SELECT idcuentacontable FROM proveedores WHERE idproveedor = :i"), {{"i", id}}),
                  0);
        // Cleared for the next supplier, with the next number proposed.
        EXPECT_EQ(w->ui->edtNumProveedor->text().toInt(), numero + 1);

        // Typing its number loads it for a change; the change is confirmed.
        if (c.captura.extranjero) elige(w->ui->cbxTipoMoneda, QStringLiteral("Extranjero"));
        escribe(w->ui->edtNumProveedor, QString::number(numero));
        QTest::keyClick(w->ui->edtNumProveedor, Qt::Key_Return);
        EXPECT_EQ(w->ui->btnGuardar->text(), QStringLiteral("Modificar"));
        EXPECT_FALSE(w->ui->cbxTipoPersona->isEnabled());
        escribe(w->ui->edtCalle, QStringLiteral("CALLE NUEVA"));
        dlg->answer(qv::ui::Answer::Yes);
        guarda();
        EXPECT_EQ(dlg->texts(),
                  QStringList{QStringLiteral("Se actualizará la información del proveedor ¿Desea continuar?")});
        EXPECT_EQ(col("domicilio"), QStringLiteral("CALLE NUEVA"));
        EXPECT_EQ(col("rfc"), c.rfcGuardado ? QString::fromUtf8(c.rfcGuardado) : extranjero);
        dlg->clear();
        delete w.data();
    }
}

// Another clerk takes the proposed number meanwhile: the save takes the next
// one and says so, and the other clerk's supplier stays as he saved it.
TEST_F(AltaProveedores, ANumberTakenMeanwhileNeverOverwritesTheOtherClerksSupplier) {
    abre();
    captura({"moral", false, "Moral", "", "", "", "COMERCIALIZADORA DEL NORTE", "CNO-010101-AB1", ""});
    const int propuesto = w->ui->edtNumProveedor->text().toInt();
    qv::db::Query otro(business(), QStringLiteral("INSERT INTO proveedores (idempresa, idsucursal, numproveedor, "
                                                  "idmoneda, nomproveedor, rfc, tipopersona, tipoproveedor) VALUES (1, "
                                                  "0, :n, :m, 'PROVEEDOR DEL OTRO USUARIO', ' OTR010101AB1', 'Moral', "
                                                  "'Bienes')"));
    otro.bind(QStringLiteral("n"), propuesto).bind(QStringLiteral("m"), f().IDMonedaPorTipo(QStringLiteral("Pesos")));
    otro.exec();
    guarda();
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("El número %1 ya estaba ocupado: el proveedor se guardó con "
                                                       "el número %2.")
                                            .arg(propuesto)
                                            .arg(propuesto + 1)});
    auto nombre = [&](int n) {
        return texto(QStringLiteral("SELECT nomproveedor FROM proveedores WHERE numproveedor = :n AND tipoproveedor "
                                    "= 'Bienes' AND idempresa = 1 AND idmoneda = :m"),
                     {{"n", n}, {"m", f().IDMonedaPorTipo(QStringLiteral("Pesos"))}});
    };
    EXPECT_EQ(nombre(propuesto), QStringLiteral("PROVEEDOR DEL OTRO USUARIO"));
    EXPECT_EQ(nombre(propuesto + 1), QStringLiteral("COMERCIALIZADORA DEL NORTE"));
}

TEST_F(AltaProveedores, ChangeKeepsTheStoredRatesAndAnUnchangedSupplierIsNotSaved) {
    abre();
    const int numero = w->ui->edtNumProveedor->text().toInt();
    captura({"física", false, "Física", "ANA", "RUIZ", "SOTO", "", "RUSA-800101-AB1", ""});
    guarda();
    const qint64 id = uno(QStringLiteral("SELECT idproveedor FROM proveedores WHERE rfc = 'RUSA800101AB1'"));
    ASSERT_GT(id, 0);
    // Rates stored by another path (the spreadsheet import); this window has
    // no control for them.
    business().execute(QStringLiteral("UPDATE proveedores SET porcentajeretiva = 106667, porcentajeretisr = 100000 "
                                      "WHERE idproveedor = %1")
                           .arg(id));
    escribe(w->ui->edtNumProveedor, QString::number(numero));
    QTest::keyClick(w->ui->edtNumProveedor, Qt::Key_Return);
    ASSERT_EQ(w->ui->edtNombres->text(), QStringLiteral("ANA"));
    dlg->clear();
    guarda();  // nothing changed: no question, nothing written
    EXPECT_EQ(dlg->texts(), QStringList());
    escribe(w->ui->edtTelefono2, QStringLiteral("81 1111 2222"));
    dlg->answer(qv::ui::Answer::Yes);
    guarda();
    EXPECT_EQ(texto(QStringLiteral("SELECT telefono2 FROM proveedores WHERE idproveedor = :i"), {{"i", id}}),
              QStringLiteral("81 1111 2222"));
    EXPECT_EQ(uno(QStringLiteral("SELECT porcentajeretiva FROM proveedores WHERE idproveedor = :i"), {{"i", id}}),
              106667);
    EXPECT_EQ(uno(QStringLiteral("SELECT porcentajeretisr FROM proveedores WHERE idproveedor = :i"), {{"i", id}}),
              100000);
}

TEST_F(AltaProveedores, RefusalsWriteNothing) {
    struct Caso {
        Captura captura;
        bool conSucursales;
        const char *mensaje;
        const char *foco;  // object name, or empty
    };
    const Caso casos[] = {
        {{"rfc corto", false, "Física", "ANA", "RUIZ", "SOTO", "", "RUSA-800101", ""},
         false,
         "Captura correctamente el RFC del proveedor",
         "edtRFCFisica"},
        {{"fecha del rfc", false, "Moral", "", "", "", "FERRETERA SUR", "FSU-011301-AB1", ""},
         false,
         "No es válida la parte del mes de la fecha. Verifique el RFC del Proveedor.",
         ""},
        {{"rfc de otro", false, "Moral", "", "", "", "OTRA ILUMINADORA", "IIA-040805-DZ4", ""},
         false,
         "Ya se encuentra un proveedor con el mismo RFC, verifique",
         ""},
        {{"otro sin sucursales", false, "Moral", "", "", "", "OTRA ILUMINADORA", "IIA-040805-DZ4", ""},
         true,
         "El rfc que intenta registrar ya se encuentra asignado a otro proveedor, sin sucursales, verifique",
         ""},
        {{"extranjero en México", true, "Moral", "", "", "", "ACME SUPPLY INC", "", ""},
         false,
         "Indicó que el proveedor es EXTRANJERO, su país no debe ser México",
         "cbxPais"},
        {{"sin nombre", false, "Moral", "", "", "", "", "CNO-010101-AB1", ""},
         false,
         "Registre el nombre del proveedor",
         "edtRazonSocial"},
    };
    // The demo's legal-person supplier is stored with a blank before its RFC
    // as every registration stores it.
    business().execute(QStringLiteral("UPDATE proveedores SET rfc = ' IIA040805DZ4' WHERE rfc = 'IIA040805DZ4'"));
    const qint64 antes = proveedores();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.captura.caso);
        abre();
        captura(c.captura);
        if (c.conSucursales) QTest::mouseClick(w->ui->chkTieneSucursales, Qt::LeftButton);
        dlg->clear();
        guarda();
        EXPECT_EQ(dlg->lastText(), QString::fromUtf8(c.mensaje));
        if (*c.foco) {
            EXPECT_EQ(w->focusWidget() ? w->focusWidget()->objectName() : QString(), QString::fromLatin1(c.foco));
        }
        EXPECT_EQ(proveedores(), antes);
        delete w.data();
    }
}

TEST_F(AltaProveedores, HandsTheSupplierBackToItsCaller) {
    VentanaCompras compras;
    // Registered from the caller: the window closes at once and hands back
    // the new supplier with its stored row.
    abre(&compras, QStringLiteral("Facturas-Proveedores"));
    captura({"moral", false, "Moral", "", "", "", "MADERAS DEL BAJIO", "MBA-020202-AB1", ""});
    guarda();
    EXPECT_EQ(dlg->texts(), QStringList());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    ASSERT_EQ(compras.recibidos.size(), 1);
    const ProveedorDevuelto nuevo = compras.recibidos.first();
    EXPECT_EQ(nuevo.origen, QStringLiteral("Facturas-Proveedores"));
    EXPECT_GT(nuevo.idProveedor, 0);
    EXPECT_EQ(nuevo.nomProveedor, QStringLiteral("MADERAS DEL BAJIO"));
    EXPECT_EQ(nuevo.rfc, QStringLiteral(" MBA020202AB1"));
    EXPECT_FALSE(nuevo.modificado);
    EXPECT_GT(nuevo.fila.value(QStringLiteral("idcuentacontable")).toInt(), 0);

    // Opened on the caller's supplier and changed: handed back as modified.
    abre(&compras, QStringLiteral("Facturas-Proveedores"), nuevo.idProveedor);
    EXPECT_EQ(w->ui->edtRazonSocial->text(), QStringLiteral("MADERAS DEL BAJIO"));
    escribe(w->ui->edtEmail, QStringLiteral("ventas@maderas.example"));
    dlg->answer(qv::ui::Answer::Yes);
    guarda();
    EXPECT_EQ(dlg->texts().last(), QStringLiteral("Se actualizará la información del proveedor ¿Desea continuar?"));
    ASSERT_EQ(compras.recibidos.size(), 2);
    EXPECT_TRUE(compras.recibidos.last().modificado);
    EXPECT_EQ(compras.recibidos.last().idProveedor, nuevo.idProveedor);

    // Closed without saving: the caller's own supplier, re-read.
    abre(&compras, QStringLiteral("Facturas-Proveedores"), nuevo.idProveedor);
    w->close();
    ASSERT_EQ(compras.recibidos.size(), 3);
    EXPECT_EQ(compras.recibidos.last().fila.value(QStringLiteral("email")).toString(),
              QStringLiteral("ventas@maderas.example"));
    // Opened from the menu (no key): nothing handed back.
    abre(&compras);
    w->close();
    EXPECT_EQ(compras.recibidos.size(), 3);
}

TEST_F(AltaProveedores, ModifyKeyUnlocksTheIdentity) {
    abre();
    escribe(w->ui->edtNumProveedor, QStringLiteral("2"));
    QTest::keyClick(w->ui->edtNumProveedor, Qt::Key_Return);
    ASSERT_FALSE(w->ui->pnlPersonaMoral->isEnabled());
    dlg->answerInput(QStringLiteral("mala"));
    QTest::mouseClick(w->ui->btnModificarCP, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("La clave no es correcta"));
    EXPECT_FALSE(w->ui->pnlPersonaMoral->isEnabled());
    dlg->answerInput(QStringLiteral("clave"));
    QTest::mouseClick(w->ui->btnModificarCP, Qt::LeftButton);
    EXPECT_TRUE(w->ui->pnlPersonaMoral->isEnabled());
    EXPECT_TRUE(w->EsActualizacionCatalogo);
}

TEST(NombreProveedor, LegalNameCutIntoThreeParts) {
    const QString a49 = QString(49, QLatin1Char('A'));
    const QString p40 = QString(40, QLatin1Char('P')), m40 = QString(40, QLatin1Char('M'));
    struct Caso {
        QString nombre, paterno, materno, resto;
    };
    const Caso casos[] = {
        {a49, a49, {}, {}},
        {p40 + QLatin1Char(' ') + QString(20, QLatin1Char('B')), p40, QString(20, QLatin1Char('B')), {}},
        // Exactly 100 characters: the third part stays empty.
        {p40 + QLatin1Char(' ') + m40 + QLatin1Char(' ') + QString(18, QLatin1Char('R')), p40, m40, {}},
        {p40 + QLatin1Char(' ') + m40 + QLatin1Char(' ') + QString(19, QLatin1Char('R')), p40, m40,
         QString(19, QLatin1Char('R'))},
    };
    for (const Caso &c : casos) {
        QString p, m, r;
        TfrmAltaProveedores::DivideNombre(c.nombre, p, m, r);
        EXPECT_EQ(p, c.paterno) << c.nombre.size();
        EXPECT_EQ(m, c.materno) << c.nombre.size();
        EXPECT_EQ(r, c.resto) << c.nombre.size();
    }
}

}  // namespace
