// The customer master driven through its controls on the demo firm: creation
// from the menu and from a calling window, changes, the refusals of the save
// (nothing written) and the name rules.
#include "data/Tqry.h"
#include "data/Tstp.h"
#include "parties/ReceptorCliente.h"
#include "parties/TfrmAltaClientes.h"
#include "shell/VentanasRegistro.h"
#include "tests/data/TfuncFixture.h"
#include "tests/support/ScriptedDialogs.h"
#include "ui_TfrmAltaClientes.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

namespace {

// A calling window that keeps what the master hands back.
class VentanaLlamadora : public QWidget, public ReceptorCliente {
public:
    void RecibeCliente(const ClienteDevuelto &c) override {
        recibidos.append(c);
    }
    QList<ClienteDevuelto> recibidos;
};

class AltaClientes : public qv::test::TfuncDb {
protected:
    void SetUp() override {
        TfuncDb::SetUp();
        if (IsSkipped()) return;
        dbm().RazonSocial = QStringLiteral("Empresa Demo");
        dbm().OrientacionCtes = QStringLiteral("PMN");
        dlg = std::make_unique<qv::ui::ScriptedDialogs>();
    }
    void TearDown() override {
        if (w) delete w.data();
        dlg.reset();
        TfuncDb::TearDown();
    }
    qint64 uno(const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> values = {}) {
        qv::db::Query q(business(), sql);
        for (const auto &[n, v] : values) q.bind(QString::fromLatin1(n), v);
        q.open();
        return q.eof() ? 0 : q.field(q.fieldNames().first()).asInt64();
    }
    QString texto(const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> values = {}) {
        qv::db::Query q(business(), sql);
        for (const auto &[n, v] : values) q.bind(QString::fromLatin1(n), v);
        q.open();
        return q.eof() ? QString() : q.field(q.fieldNames().first()).asString();
    }
    qint64 clientes() { return uno(QStringLiteral("SELECT COUNT(*) AS n FROM clientes")); }

    TfrmAltaClientes *abre(QWidget *duenio = nullptr, const QString &origen = {}) {
        w = new TfrmAltaClientes(duenio);
        w->Origen = origen;
        w->show();
        return w;
    }
    void escribe(QWidget *campo, const QString &texto) {
        auto *e = qobject_cast<QLineEdit *>(campo);
        e->setFocus();
        e->clear();
        QTest::keyClicks(e, texto);
    }
    // Chooses an entry of a list as the user does (the list's activated signal).
    void elige(QComboBox *c, int indice) {
        c->setCurrentIndex(indice);
        emit c->activated(indice);
    }
    void guarda() { QTest::mouseClick(w->ui->btnGuardar, Qt::LeftButton); }
    // A legal entity ready to be saved.
    void capturaMoral(const QString &nombre, const QString &rfc) {
        elige(w->ui->cbxTipoPersona, 1);
        escribe(w->ui->edtRazonSocial, nombre);
        escribe(w->ui->edtRFCMoral, rfc);
        escribe(w->ui->edtCalle, QStringLiteral("AV. CONSTITUCION"));
        escribe(w->ui->edtNumExterior, QStringLiteral("100"));
        escribe(w->ui->edtCodigoPostal, QStringLiteral("64000"));
        eligePago();
    }
    // A payment form and a CFDI use: the payment data the customer is saved with.
    void eligePago() {
        elige(w->ui->cbxFormaPago, 1);
        elige(w->ui->cbxUsoCFDI, 1);
    }

    std::unique_ptr<qv::ui::ScriptedDialogs> dlg;
    QPointer<TfrmAltaClientes> w;
};

TEST_F(AltaClientes, RegisteredWithItsModeFields) {
    const auto *clase = qv::shell::VentanasRegistro::busca(QStringLiteral("TfrmAltaClientes"));
    ASSERT_NE(clase, nullptr);
    QStringList campos;
    for (const auto &c : clase->campos) campos << c.nombre;
    for (const char *c : {"TipoCliente", "EsActualizacionCatalogo", "IDMoneda"})
        EXPECT_TRUE(campos.contains(QString::fromLatin1(c))) << c;
}

TEST_F(AltaClientes, CreatesALegalEntityFromTheMenuAndProposesTheNextNumber) {
    abre();
    const int maximo = int(uno(QStringLiteral("SELECT MAX(numcliente) AS n FROM vista_clientes_datos_completos")));
    EXPECT_EQ(w->ui->edtNumCliente->text().toInt(), std::max(2, maximo + 1));
    const int numero = w->ui->edtNumCliente->text().toInt();
    capturaMoral(QStringLiteral("COMERCIALIZADORA DEL NORTE"), QStringLiteral("CNO-010101-AB1"));
    elige(w->ui->cbxRegimenCte, 1);
    guarda();
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("Se guardó exitosamente el cliente")});
    const qint64 id = uno(QStringLiteral("SELECT idcliente FROM clientes WHERE numcliente = :n"), {{"n", numero}});
    ASSERT_GT(id, 0);
    EXPECT_EQ(texto(QStringLiteral("SELECT rfc FROM clientes WHERE idcliente = :i"), {{"i", id}}),
              QStringLiteral(" CNO010101AB1"));
    EXPECT_EQ(texto(QStringLiteral("SELECT nomcliente FROM clientes WHERE idcliente = :i"), {{"i", id}}),
              QStringLiteral("COMERCIALIZADORA DEL NORTE"));
    EXPECT_EQ(texto(QStringLiteral("SELECT tipopersona FROM clientes WHERE idcliente = :i"), {{"i", id}}),
              QStringLiteral("Moral"));
    EXPECT_GT(uno(QStringLiteral("SELECT idregimen FROM vista_clientes_datos_completos WHERE idcliente = :i"),
                  {{"i", id}}),
              0);
    // Cleared for the next customer, with the next number proposed.
    EXPECT_EQ(w->ui->edtNumCliente->text().toInt(), numero + 1);
    EXPECT_TRUE(w->ui->edtRazonSocial->text().isEmpty());
}

// Two clerks on one proposed number: the one who saves second gets the next
// number and is told, and the first clerk's customer is left as he saved it.
// A number typed over the proposal that belongs to a customer never looked up
// is refused: only a customer loaded by the lookup is ever modified.
TEST_F(AltaClientes, ANumberTakenMeanwhileNeverOverwritesTheOtherClerksCustomer) {
    abre();
    const int propuesto = w->ui->edtNumCliente->text().toInt();
    // Another clerk saves his customer under the same number meanwhile.
    qv::db::Query otro(business(), QStringLiteral("INSERT INTO clientes (idempresa, idsucursal, numcliente, idmoneda, "
                                                  "nomcliente, rfc, tipopersona, tipocliente) VALUES (1, 0, :n, :m, "
                                                  "'CLIENTE DEL OTRO USUARIO', ' OTR010101AB1', 'Moral', 'Cliente')"));
    otro.bind(QStringLiteral("n"), propuesto).bind(QStringLiteral("m"), w->IDMoneda);
    otro.exec();
    capturaMoral(QStringLiteral("COMERCIALIZADORA DEL NORTE"), QStringLiteral("CNO-010101-AB1"));
    elige(w->ui->cbxRegimenCte, 1);
    guarda();
    EXPECT_EQ(dlg->texts(), QStringList{QStringLiteral("El número %1 ya estaba ocupado: el cliente se guardó con el "
                                                       "número %2.")
                                            .arg(propuesto)
                                            .arg(propuesto + 1)});
    EXPECT_EQ(texto(QStringLiteral("SELECT nomcliente FROM clientes WHERE numcliente = :n"), {{"n", propuesto}}),
              QStringLiteral("CLIENTE DEL OTRO USUARIO"));
    EXPECT_EQ(texto(QStringLiteral("SELECT nomcliente FROM clientes WHERE numcliente = :n"), {{"n", propuesto + 1}}),
              QStringLiteral("COMERCIALIZADORA DEL NORTE"));

    // The other clerk's number typed in (no lookup) and saved: refused.
    dlg->clear();
    const qint64 antes = clientes();
    w->ui->edtNumCliente->setText(QString::number(propuesto));
    capturaMoral(QStringLiteral("DISTRIBUIDORA DEL SUR"), QStringLiteral("DSU-020202-AB2"));
    elige(w->ui->cbxRegimenCte, 1);
    guarda();
    ASSERT_EQ(dlg->texts().size(), 1);
    EXPECT_FALSE(dlg->texts().first().startsWith(QStringLiteral("Se actualizará")));
    EXPECT_EQ(clientes(), antes);
    EXPECT_EQ(texto(QStringLiteral("SELECT nomcliente FROM clientes WHERE numcliente = :n"), {{"n", propuesto}}),
              QStringLiteral("CLIENTE DEL OTRO USUARIO"));
}

TEST_F(AltaClientes, IndividualStoredInTheCompanyNameOrder) {
    abre();
    const int numero = w->ui->edtNumCliente->text().toInt();
    escribe(w->ui->edtNombres, QStringLiteral("JUAN CARLOS"));
    escribe(w->ui->edtAPaterno, QStringLiteral("PEREZ"));
    escribe(w->ui->edtAMaterno, QStringLiteral("LOPEZ"));
    escribe(w->ui->edtRFCFisica, QStringLiteral("PELJ800115AB1"));
    eligePago();
    guarda();
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Se guardó exitosamente el cliente"));
    EXPECT_EQ(texto(QStringLiteral("SELECT nomcliente FROM clientes WHERE numcliente = :n"), {{"n", numero}}),
              QStringLiteral("PEREZ LOPEZ JUAN CARLOS"));
    EXPECT_EQ(texto(QStringLiteral("SELECT rfc FROM clientes WHERE numcliente = :n"), {{"n", numero}}),
              QStringLiteral("PELJ800115AB1"));
}

TEST_F(AltaClientes, ModifiesALoadedCustomerAndSkipsAnUnchangedOne) {
    abre();
    const int numero = w->ui->edtNumCliente->text().toInt();
    capturaMoral(QStringLiteral("FERRETERIA EL CLAVO"), QStringLiteral("FCL010101AB1"));
    guarda();
    ASSERT_EQ(dlg->lastText(), QStringLiteral("Se guardó exitosamente el cliente"));
    dlg->clear();

    escribe(w->ui->edtNumCliente, QString::number(numero));
    QTest::keyClick(w->ui->edtNumCliente, Qt::Key_Return);
    EXPECT_EQ(w->ui->btnGuardar->text(), QStringLiteral("Modificar"));
    EXPECT_EQ(w->ui->edtRazonSocial->text(), QStringLiteral("FERRETERIA EL CLAVO"));
    guarda();  // nothing changed: nothing asked, nothing shown
    EXPECT_TRUE(dlg->texts().isEmpty());

    escribe(w->ui->edtCalle, QStringLiteral("HIDALGO"));
    dlg->answer(qv::ui::Answer::Yes);
    guarda();
    EXPECT_EQ(dlg->texts(), (QStringList{QStringLiteral("Se actualizará la información del cliente ¿Desea continuar?"),
                                         QStringLiteral("Se actualizó correctamente la información del cliente")}));
    EXPECT_EQ(texto(QStringLiteral("SELECT domicilio FROM clientes WHERE numcliente = :n"), {{"n", numero}}),
              QStringLiteral("HIDALGO"));
}

// Taking a customer out of use: refused while an invoice of his has a
// balance, asked first, and undone by bringing him back.
TEST_F(AltaClientes, DeactivatesAndReactivatesALoadedCustomer) {
    abre();
    EXPECT_FALSE(w->ui->btnBajaCliente->isEnabled());
    const int numero = w->ui->edtNumCliente->text().toInt();
    capturaMoral(QStringLiteral("PAPELERIA LA PLUMA"), QStringLiteral("PPL010101AB1"));
    guarda();
    ASSERT_EQ(dlg->lastText(), QStringLiteral("Se guardó exitosamente el cliente"));
    const qint64 id = uno(QStringLiteral("SELECT idcliente FROM clientes WHERE numcliente = :n"), {{"n", numero}});
    auto estado = [&] {
        return texto(QStringLiteral("SELECT estadoregistro FROM clientes WHERE idcliente = :i"), {{"i", id}});
    };
    auto carga = [&] {
        dlg->clear();
        escribe(w->ui->edtNumCliente, QString::number(numero));
        QTest::keyClick(w->ui->edtNumCliente, Qt::Key_Return);
    };

    // An invoice still owing keeps him active.
    qv::db::Query f(business(), QStringLiteral("INSERT INTO facturas (idempresa, idcliente, fechafactura, saldoapagar) "
                                               "VALUES (:e, :c, :f, 1160000)"));
    f.bind(QStringLiteral("e"), dbm().IDEmpresa);
    f.bind(QStringLiteral("c"), id);
    f.bind(QStringLiteral("f"), QDateTime(QDate(2026, 12, 1), QTime(0, 0)));
    f.exec();
    carga();
    ASSERT_TRUE(w->ui->btnBajaCliente->isEnabled());
    EXPECT_EQ(w->ui->btnBajaCliente->text(), QStringLiteral("Dar de &baja"));
    dlg->answer(qv::ui::Answer::Yes);
    QTest::mouseClick(w->ui->btnBajaCliente, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("No se puede dar de baja al cliente, tiene facturas con saldo pendiente. "));
    EXPECT_EQ(estado(), QStringLiteral("Activo"));

    // Paid up: out of use, then back.
    qv::db::Query pago(business(), QStringLiteral("UPDATE facturas SET saldoapagar = 0 WHERE idcliente = :c"));
    pago.bind(QStringLiteral("c"), id);
    pago.exec();
    dlg->clear();
    dlg->answer(qv::ui::Answer::No);
    QTest::mouseClick(w->ui->btnBajaCliente, Qt::LeftButton);
    EXPECT_EQ(estado(), QStringLiteral("Activo"));  // not confirmed: nothing written
    dlg->answer(qv::ui::Answer::Yes);
    QTest::mouseClick(w->ui->btnBajaCliente, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Se dio de baja al cliente"));
    EXPECT_EQ(estado(), QStringLiteral("Baja"));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) AS n FROM clientes WHERE idcliente = :i AND fechabaja IS NOT NULL"),
                  {{"i", id}}),
              1);
    EXPECT_EQ(w->ui->btnBajaCliente->text(), QStringLiteral("&Reactivar"));

    carga();  // still shown by number, to be brought back
    EXPECT_EQ(w->ui->btnBajaCliente->text(), QStringLiteral("&Reactivar"));
    dlg->answer(qv::ui::Answer::Yes);
    QTest::mouseClick(w->ui->btnBajaCliente, Qt::LeftButton);
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Se reactivó al cliente"));
    EXPECT_EQ(estado(), QStringLiteral("Activo"));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) AS n FROM clientes WHERE idcliente = :i AND fechabaja IS NULL"),
                  {{"i", id}}),
              1);
}

TEST_F(AltaClientes, EachRefusalShowsItsMessageFocusesItsFieldAndWritesNothing) {
    // An existing customer whose RFC a new one may not repeat.
    abre();
    capturaMoral(QStringLiteral("DISTRIBUIDORA UNO"), QStringLiteral("DUN010101AB1"));
    guarda();
    ASSERT_EQ(dlg->lastText(), QStringLiteral("Se guardó exitosamente el cliente"));
    delete w.data();

    struct Caso {
        const char *nombre;
        std::function<void(Ui::TfrmAltaClientes *)> captura;
        const char *mensaje;
        const char *foco;  // object name; empty: not checked
    };
    const std::vector<Caso> casos = {
        {"sin número", [&](auto *u) { capturaMoral(QStringLiteral("X SA"), QStringLiteral("XSA010101AB1")); u->edtNumCliente->clear(); },
         "Debe capturar el número del cliente", "edtNumCliente"},
        {"RFC moral corto", [&](auto *) { capturaMoral(QStringLiteral("CORTO SA"), QStringLiteral("COR010101A")); },
         "Captura correctamente el RFC del cliente", "edtRFCMoral"},
        {"RFC física corto",
         [&](auto *) {
             escribe(w->ui->edtNombres, QStringLiteral("ANA"));
             escribe(w->ui->edtAPaterno, QStringLiteral("RUIZ"));
             escribe(w->ui->edtRFCFisica, QStringLiteral("RUAA800101AB"));
         },
         "Captura correctamente el RFC del cliente", "edtRFCFisica"},
        {"sin razón social", [&](auto *) { capturaMoral(QString(), QStringLiteral("SRS010101AB1")); },
         "Registre el nombre del cliente", "edtRazonSocial"},
        {"mes del RFC", [&](auto *) { capturaMoral(QStringLiteral("MES MALO SA"), QStringLiteral("MMS011301AB1")); },
         "No es válida la parte del mes de la fecha. Verifique el RFC del Cliente.", ""},
        {"RFC repetido", [&](auto *) { capturaMoral(QStringLiteral("DISTRIBUIDORA DOS"), QStringLiteral("DUN010101AB1")); },
         "Ya se encuentra un cliente registrado con el mismo RFC, verifique", ""},
        {"extranjero en México",
         [&](auto *u) {
             elige(u->cbxTipoMoneda, 1);
             escribe(u->edtRazonSocial, QStringLiteral("ACME INC"));
         },
         "Indicó que el cliente es EXTRANJERO, su país no debe ser México", "cbxPais"},
    };
    const qint64 antes = clientes();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        dlg->clear();
        abre();
        c.captura(w->ui.get());
        guarda();
        EXPECT_EQ(dlg->texts(), QStringList{QString::fromUtf8(c.mensaje)});
        if (*c.foco) {
            ASSERT_NE(w->focusWidget(), nullptr);
            EXPECT_EQ(w->focusWidget()->objectName(), QString::fromLatin1(c.foco));
        }
        EXPECT_TRUE(w->isVisible());
        delete w.data();
    }
    EXPECT_EQ(clientes(), antes);
}

TEST_F(AltaClientes, ForeignCustomerGetsTheGenericRfc) {
    abre();
    elige(w->ui->cbxTipoMoneda, 1);
    EXPECT_FALSE(w->ui->cbxTipoPersona->isEnabled());
    EXPECT_TRUE(w->ui->pnlPersonaMoral->isVisible());
    const int numero = w->ui->edtNumCliente->text().toInt();
    escribe(w->ui->edtRazonSocial, QStringLiteral("ACME INTERNATIONAL INC"));
    const int usa = w->lstCvePais.indexOf(QStringLiteral("USA"));
    ASSERT_GT(usa, 0);
    elige(w->ui->cbxPais, usa);
    eligePago();
    guarda();
    EXPECT_EQ(dlg->lastText(), QStringLiteral("Se guardó exitosamente el cliente"));
    EXPECT_EQ(texto(QStringLiteral("SELECT rfc FROM vista_clientes_datos_completos WHERE numcliente = :n AND "
                                   "tipomoneda <> 'Pesos'"),
                    {{"n", numero}})
                  .trimmed(),
              w->RFCExtranjero.trimmed());
    EXPECT_EQ(texto(QStringLiteral("SELECT tipopersona FROM clientes WHERE numcliente = :n"), {{"n", numero}}),
              QStringLiteral("Física"));
}

TEST_F(AltaClientes, FromACallingWindowClosesAndHandsTheCustomerBack) {
    VentanaLlamadora llamadora;
    abre(&llamadora, QStringLiteral("FacturaElec3"));
    const int numero = w->ui->edtNumCliente->text().toInt();
    capturaMoral(QStringLiteral("CLIENTE DE FACTURA"), QStringLiteral("CDF010101AB1"));
    guarda();
    EXPECT_TRUE(dlg->texts().isEmpty());  // no success message: the caller takes over
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    ASSERT_EQ(llamadora.recibidos.size(), 1);
    const ClienteDevuelto &c = llamadora.recibidos.first();
    EXPECT_EQ(c.origen, QStringLiteral("FacturaElec3"));
    EXPECT_EQ(c.numCliente, numero);
    EXPECT_GT(c.idCliente, 0);
    EXPECT_EQ(c.rfcCliente, QStringLiteral(" CDF010101AB1"));
    EXPECT_EQ(c.fila.value(QStringLiteral("nomcliente")).toString(), QStringLiteral("CLIENTE DE FACTURA"));
}

TEST(NombresCliente, SplitAtBlanksNear50And100) {
    const QString largo = QString(44, QLatin1Char('A')) + QLatin1Char(' ') + QString(49, QLatin1Char('B')) +
                          QLatin1Char(' ') + QString(25, QLatin1Char('C'));
    QString p, m, n;
    TfrmAltaClientes::DivideNombre(largo, p, m, n);
    EXPECT_EQ(p.size(), 44);
    EXPECT_EQ(m.size(), 49);
    EXPECT_EQ(n.size(), 25);
    const QString cincuenta = QString(39, QLatin1Char('A')) + QLatin1Char(' ') + QString(10, QLatin1Char('B'));
    TfrmAltaClientes::DivideNombre(cincuenta, p, m, n);
    EXPECT_EQ(p.size(), 39);
    EXPECT_EQ(m.size(), 10);
    EXPECT_TRUE(n.isEmpty());
    TfrmAltaClientes::DivideNombre(QStringLiteral("CORTO SA"), p, m, n);
    EXPECT_EQ(p, QStringLiteral("CORTO SA"));
    EXPECT_EQ(TfrmAltaClientes::NombreCompleto(QStringLiteral("NPM"), false, QStringLiteral("ANA"),
                                               QStringLiteral("RUIZ"), QStringLiteral("SOTO")),
              QStringLiteral("ANA RUIZ SOTO"));
    EXPECT_EQ(TfrmAltaClientes::NombreCompleto(QString(), false, QStringLiteral("ANA"), QStringLiteral("RUIZ"),
                                               QStringLiteral("SOTO")),
              QStringLiteral("RUIZ SOTO ANA"));
    EXPECT_EQ(TfrmAltaClientes::NombreCompleto(QString(), true, QStringLiteral("ANA"), QStringLiteral("RUIZ"),
                                               QStringLiteral("SOTO")),
              QStringLiteral("ANA RUIZ SOTO"));
}

}  // namespace
