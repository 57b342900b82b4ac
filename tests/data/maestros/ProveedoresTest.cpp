// Suppliers, salesmen (with the password kept as a salted hash), commission
// payments and the RFC register.
#include "tests/data/maestros/MaestrosFixture.h"
#include "tests/support/LibrosCuadran.h"

#include "data/LecturasFactura.h"
#include "platform/os/PasswordHash.h"

using qv::Currency;

namespace {

class Proveedores : public qv::test::MaestrosDb {
protected:
    // The currency id is looked up by name rather than fixed. If the lookup found no row, idMoneda
    // would be 0 and AltaProveedores would answer -109, as the case without currency shows.
    Tfunc::Proveedor proveedor(int numero, const QString &tipo, const QString &nombre, const QString &rfc) {
        Tfunc::Proveedor p;
        p.numProveedor = numero;
        p.idMoneda = int(uno(QStringLiteral("SELECT idmoneda FROM monedas WHERE tipomoneda = 'Pesos'")));
        p.paterno = nombre;
        p.nomProveedor = nombre;
        p.rfc = rfc;
        p.tipoPersona = QStringLiteral("Moral");
        p.tipoProveedor = tipo;
        p.fechaRegistro = QDateTime(QDate(2024, 6, 15), QTime(9, 0));
        p.idEmpresa = 1;
        p.idSucursal = 1;
        p.usuario = QStringLiteral("prueba");
        return p;
    }
    // clave is the login name and goes to nomUsuario; the password is the same for every salesman
    // built here. The commission is 5 %, the rate that CommissionIsPostedBalanced works its
    // amounts from.
    Tfunc::Vendedor vendedor(int numero, const QString &nombre, const QString &clave) {
        Tfunc::Vendedor v;
        v.numVendedor = numero;
        v.tipoComision = QStringLiteral("Venta cobrada");
        v.porcentajeComision = Currency(5);
        v.nomVendedor = nombre;
        v.paterno = nombre;
        v.tipoPersona = QStringLiteral("Física");
        v.fechaRegistro = QDateTime(QDate(2024, 6, 15), QTime(9, 0));
        v.nomUsuario = clave;
        v.password = QStringLiteral("secreto1");
        return v;
    }
    // The demo chart has the commissions major; a test that needs it missing hides its fixed name.
    void sinMayorComisiones() {
        // Renames the account instead of deleting it, so its id and whatever refers to it stay as
        // they are, and mayorComisiones can undo the change.
        exec(QStringLiteral("UPDATE \"catalogo cuentas contables\" SET nomcuentafijo = 'SIN COMISIONES' "
                            "WHERE nomcuentafijo = 'COMISIONES POR PAGAR'"));
    }
    // Reverses sinMayorComisiones by looking for the name it left. Call it before the steps that
    // need the account, or AltaVendedores keeps answering -93.
    void mayorComisiones() {
        exec(QStringLiteral("UPDATE \"catalogo cuentas contables\" SET nomcuentafijo = 'COMISIONES POR PAGAR' "
                            "WHERE nomcuentafijo = 'SIN COMISIONES'"));
    }
};

TEST_F(Proveedores, CreateChangeAndCodes) {
    auto p = proveedor(901, QStringLiteral("Bienes"), QStringLiteral("MATERIALES DEL SURESTE"),
                       QStringLiteral("MSU010101AB1"));
    const int id = f().AltaProveedores(p);
    ASSERT_GT(id, 0) << f().MensajeError.toStdString();
    // Follows the supplier to its own account and from there, through idctamayor, to the major
    // account. The supplier type picks the major: "Bienes" must lead to PROVEEDORES DE BIENES.
    EXPECT_EQ(texto(QStringLiteral("SELECT m.nomcuentafijo FROM proveedores p JOIN \"catalogo cuentas contables\" s "
                                   "ON s.idcuentacontable = p.idcuentacontable JOIN \"catalogo cuentas contables\" m "
                                   "ON m.idcuentacontable = s.idctamayor WHERE p.idproveedor = :i"),
                    {{"i", id}}),
              QStringLiteral("PROVEEDORES DE BIENES"));
    // Creating the supplier also links it to a row of the RFC register, and that row must be
    // flagged as a supplier's.
    EXPECT_EQ(uno(QStringLiteral("SELECT r.esproveedor FROM proveedores p JOIN rfc r ON r.idrfc = p.idrfc "
                                 "WHERE p.idproveedor = :i"),
                  {{"i", id}}),
              1);

    // Both tables are counted because a new supplier also gets an account in the chart; a refused
    // one must leave neither a supplier nor an account behind.
    const qint64 proveedores = cuenta("proveedores"), cuentas = cuenta("catalogo cuentas contables");
    // Each case spoils one value and keeps the rest acceptable, so the code tells which check
    // answered. Number 901 is repeated with the same type, "Bienes", because the number is taken
    // per type.
    compruebaCasos({
        {"número 0", [&] { return f().AltaProveedores(proveedor(0, QStringLiteral("Bienes"), QStringLiteral("A"),
                                                                QStringLiteral("AAA010101AB1"))); },
         -116, "El número de proveedor debe ser mayor a 0 (cero). "},
        {"sin moneda",
         [&] {
             auto q = proveedor(902, QStringLiteral("Bienes"), QStringLiteral("A"), QStringLiteral("AAA010101AB1"));
             q.idMoneda = 0;
             return f().AltaProveedores(q);
         },
         -109, "Debe seleccionar el tipo de moneda. "},
        {"tipo inválido", [&] { return f().AltaProveedores(proveedor(902, QStringLiteral("Otros"), QStringLiteral("A"),
                                                                     QStringLiteral("AAA010101AB1"))); },
         -119, "No es un tipo de proveedor válido. "},
        {"número repetido",
         [&] { return f().AltaProveedores(proveedor(901, QStringLiteral("Bienes"), QStringLiteral("OTRO"),
                                                    QStringLiteral("OTR010101AB1"))); },
         -120, "Ya existe un proveedor de ese tipo registrado con ese número, en la tabla [proveedores]. "},
        {"empresa sin mayor de servicios",
         [&] {
             auto q = proveedor(903, QStringLiteral("Servicios"), QStringLiteral("A"), QStringLiteral("AAA010101AB1"));
             // The major account is looked for within the supplier's firm. Firm 77 has no services
             // major, so the answer is -118 although the supplier's own data is in order.
             q.idEmpresa = 77;
             return f().AltaProveedores(q);
         },
         -118, "No existe la cuenta de mayor Proveedores de servicios. "},
    });
    EXPECT_EQ(cuenta("proveedores"), proveedores);
    EXPECT_EQ(cuenta("catalogo cuentas contables"), cuentas);

    // ModProveedores finds the row by idProveedor, so the struct used for the creation has to be
    // given the new id first.
    p.idProveedor = id;
    p.nomProveedor = QStringLiteral("MATERIALES DEL SURESTE SA");
    p.diasCondPago = Currency(30);
    EXPECT_GT(f().ModProveedores(p), 0);
    // The days are held as a Currency, so 30 is stored as 30 × 10^4 = 300,000 and not as 30.
    EXPECT_EQ(uno(QStringLiteral("SELECT diascondpago FROM proveedores WHERE idproveedor = :i"), {{"i", id}}),
              Currency(30).raw());
    exec(QStringLiteral("INSERT INTO facturas (idempresa, fechafactura, idproveedor, tipofactura) "
                        "VALUES (1, '2024-06-15', :p, 'Proveedor')"),
         {{"p", id}});
    // Only the last character of the RFC changes. The change above went through while the supplier
    // had no invoice; with the one just inserted, this one is refused with -172.
    p.rfc = QStringLiteral("MSU010101AB9");
    EXPECT_EQ(f().ModProveedores(p), -172);
    EXPECT_EQ(f().MensajeError, QStringLiteral("No se pudo modificar al Proveedor, hay documentos relacionados a él. "));
}

TEST_F(Proveedores, SalesmanPasswordIsHashed) {
    sinMayorComisiones();
    // The major account is hidden, so the creation stops with -93. The same number, name and login
    // are accepted after the account is restored, which shows that the refused attempt hadn't
    // taken any of them.
    EXPECT_EQ(f().AltaVendedores(vendedor(901, QStringLiteral("JUAN PEREZ"), QStringLiteral("jperez"))), -93);
    EXPECT_EQ(f().MensajeError, QStringLiteral("No se encuentra la cuenta de mayor Comisiones por pagar. "));
    mayorComisiones();
    const int id = f().AltaVendedores(vendedor(901, QStringLiteral("JUAN PEREZ"), QStringLiteral("jperez")));
    ASSERT_GT(id, 0) << f().MensajeError.toStdString();
    // Kept for later: it is the value sent back to ModVendedores below, as a caller would do that
    // read the row and changed something else.
    const QString guardada = texto(QStringLiteral("SELECT password FROM vendedores WHERE idvendedor = :i"), {{"i", id}});
    EXPECT_NE(guardada, QStringLiteral("secreto1"));
    EXPECT_TRUE(qv::os::PasswordHash::isHash(guardada));
    EXPECT_TRUE(f().VerificaPasswordVendedor(id, QStringLiteral("secreto1")));
    EXPECT_FALSE(f().VerificaPasswordVendedor(id, QStringLiteral("otra")));
    // An unknown salesman gives false, the same answer as a wrong password.
    EXPECT_FALSE(f().VerificaPasswordVendedor(999999, QStringLiteral("secreto1")));

    // Each case leaves a single clash: 901 with a new name gives -88, and 902 with a used name
    // gives -89. "JPEREZ" clashes with the stored "jperez" and gives -90, so logins are compared
    // without regard to case.
    compruebaCasos({
        {"número repetido", [&] { return f().AltaVendedores(vendedor(901, QStringLiteral("OTRO"), QString())); }, -88,
         "Ya existe un vendedor con ese número. "},
        {"nombre repetido", [&] { return f().AltaVendedores(vendedor(902, QStringLiteral("JUAN PEREZ"), QString())); },
         -89, "Ya existe un vendedor con ese nombre. "},
        {"clave repetida", [&] { return f().AltaVendedores(vendedor(902, QStringLiteral("ANA"), QStringLiteral("JPEREZ"))); },
         -90, "Ya existe un vendedor con esa clave. "},
        {"comisión inválida",
         [&] {
             auto v = vendedor(902, QStringLiteral("ANA"), QString());
             v.tipoComision = QStringLiteral("Mensual");
             return f().AltaVendedores(v);
         },
         -91, "Seleccione un tipo de comisión válida. "},
        {"modificación con comisión inválida",
         [&] {
             return f().ModVendedores(id, QStringLiteral("JUAN PEREZ"), QStringLiteral("Mensual"), Currency(5),
                                      QStringLiteral("jperez"), guardada, QStringLiteral("prueba"), QDateTime(), 0);
         },
         -91, "Seleccione un tipo de comisión válida. "},
    });

    // Sending back the stored hash keeps the password; a new one is hashed.
    EXPECT_GT(f().ModVendedores(id, QStringLiteral("JUAN PEREZ LOPEZ"), QStringLiteral("Venta realizada"), Currency(6),
                                QStringLiteral("jperez"), guardada, QStringLiteral("prueba"),
                                QDateTime(QDate(2024, 6, 15), QTime()), 0),
              0);
    // If the stored hash were hashed a second time, "secreto1" would no longer match; the old
    // password still working shows that the value was recognised as a hash and kept.
    EXPECT_TRUE(f().VerificaPasswordVendedor(id, QStringLiteral("secreto1")));
    EXPECT_GT(f().ModVendedores(id, QStringLiteral("JUAN PEREZ LOPEZ"), QStringLiteral("Venta realizada"), Currency(6),
                                QStringLiteral("jperez"), QStringLiteral("nueva2"), QStringLiteral("prueba"),
                                QDateTime(QDate(2024, 6, 15), QTime()), 0),
              0);
    EXPECT_TRUE(f().VerificaPasswordVendedor(id, QStringLiteral("nueva2")));
    // Looks for the new password anywhere in the stored text, so it would also catch one saved in
    // clear beside a hash.
    EXPECT_FALSE(texto(QStringLiteral("SELECT password FROM vendedores WHERE idvendedor = :i"), {{"i", id}})
                     .contains(QStringLiteral("nueva2")));
}

TEST_F(Proveedores, CommissionPayments) {
    // The commission is written directly, with a total of 100.00 (raw 1,000,000), so the payments
    // can be tested without the invoice and posting that would normally lead to it.
    exec(QStringLiteral("INSERT INTO comisiones (idempresa, idvendedor, idfactura, numcomision, totalcomision) "
                        "VALUES (1, 1, 1, 1, :t)"),
         {{"t", QVariant(qint64(Currency(100).raw()))}});
    // The highest id is that of the row just inserted, as long as ids grow and nothing else is
    // inserted in between.
    const int id = int(uno(QStringLiteral("SELECT MAX(idcomision) AS id FROM comisiones")));
    const QDateTime hoy(QDate(2024, 6, 15), QTime());
    // 150 is more than the 100 owed, so it answers -47 and must leave the balance alone: the two
    // payments below still need all of it.
    compruebaCasos({
        {"más que el saldo",
         [&] { return f().AltaComisionRegistro(id, hoy, QStringLiteral("Pagado"), QStringLiteral("Abono"),
                                               QStringLiteral("CH"), Currency(150), 1, 0); },
         -47, "La cantidad pagada es mayor al saldo de la comisión. "},
    });
    // 60 leaves 100 - 60 = 40, and the next payment of exactly 40 brings the balance to 0. A
    // payment equal to the balance is therefore accepted; only a larger one is refused.
    EXPECT_GT(f().AltaComisionRegistro(id, hoy, QStringLiteral("Pendiente de pago"), QStringLiteral("Abono"),
                                       QStringLiteral("CH"), Currency(60), 1, 0),
              0);
    EXPECT_GT(f().AltaComisionRegistro(id, hoy, QStringLiteral("Pagado"), QStringLiteral("Abono"), QStringLiteral("CH"),
                                       Currency(40), 1, 0),
              0);
    // With nothing left to pay, even 1 is refused, and with -48 rather than the -47 of an amount
    // above the balance.
    compruebaCasos({
        {"saldada",
         [&] { return f().AltaComisionRegistro(id, hoy, QStringLiteral("Pagado"), QStringLiteral("Abono"),
                                               QStringLiteral("CH"), Currency(1), 1, 0); },
         -48, "La comisión ya está saldada. "},
        {"sin factura", [&] { return f().AltaComisionesConta(0, 1, 1, 0); }, -40,
         "Debe estar seleccionada la factura. "},
        {"sin registro", [&] { return f().AltaComisionesConta(1, 0, 1, 0); }, -41,
         "Debe estar seleccionado el registro de la factura. "},
    });
}

TEST_F(Proveedores, RfcRegisterAndExemptList) {
    // The apostrophes in the RFC and the name would end an SQL text early if they were pasted into
    // the statement, so the creation also covers how the values are passed.
    const int id = f().AltaRFC(QStringLiteral("O'MA010101AB1"), QStringLiteral("O'MALLEY"), QStringLiteral("Moral"), {},
                               {}, {}, {}, 0, {}, {}, {}, false, false);
    ASSERT_GT(id, 0);
    // The text is set even though the row was created. Success is told by the returned id, not by
    // an empty MensajeError.
    EXPECT_EQ(f().MensajeError, QStringLiteral("Error desconocido. No se registró el rfc. "));
    EXPECT_EQ(f().ModAltaRFC(id, QStringLiteral("OMA010101AB1"), QStringLiteral("OMALLEY")), id);
    EXPECT_EQ(texto(QStringLiteral("SELECT nombre FROM rfc WHERE idrfc = :i"), {{"i", id}}), QStringLiteral("OMALLEY"));
    EXPECT_EQ(f().ModAltaRFC(999999, QStringLiteral("X"), QStringLiteral("X")), -227);

    const int prov = f().AltaProveedores(proveedor(905, QStringLiteral("Servicios"), QStringLiteral("FLETES RAPIDOS"),
                                                   QStringLiteral("FRA010101AB1")));
    ASSERT_GT(prov, 0);
    // Cuts the supplier off from its RFC, so that AltaRFCteProv has to supply an id and write it
    // back to the supplier, as the read below checks.
    exec(QStringLiteral("UPDATE proveedores SET idrfc = 0 WHERE idproveedor = :p"), {{"p", prov}});
    const int r = f().AltaRFCteProv(prov, QStringLiteral("Proveedor"));
    ASSERT_GT(r, 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT idrfc FROM proveedores WHERE idproveedor = :p"), {{"p", prov}}), r);
    EXPECT_EQ(f().AltaRFCteProv(999999, QStringLiteral("Proveedor")), -1);
    EXPECT_EQ(f().MensajeError, QStringLiteral("No se pudo agregar el RFC. "));

    // This list lives in the central database, not in the firm's. The doubled quote is SQL's way
    // of writing one, so the stored RFC is D'ANGELO0101.
    central().execute(QStringLiteral("INSERT INTO \"rfc sin retenciones\" (rfc, sinretiva, sinretisr) "
                                     "VALUES ('D''ANGELO0101', 0, 1)"));
    // Both flags start as the opposite of what is expected, so the call has to write the two of
    // them to pass.
    bool iva = true, isr = false;
    EXPECT_TRUE(f().BuscaRFCSinRetenciones(QStringLiteral("D'ANGELO0101"), iva, isr));
    EXPECT_FALSE(iva);
    EXPECT_TRUE(isr);
    // An RFC that isn't in the list also resets both flags: isr was true after the previous search
    // and must come back false.
    EXPECT_FALSE(f().BuscaRFCSinRetenciones(QStringLiteral("XAXX010101000"), iva, isr));
    EXPECT_FALSE(iva);
    EXPECT_FALSE(isr);

    // A company's RFC is looked for as the invoice window holds it (with its
    // leading blank), trimmed, and with the blank: the first form the list
    // holds answers, all of them in one read.
    central().execute(
        QStringLiteral("INSERT INTO \"rfc sin retenciones\" (rfc, sinretiva, sinretisr) "
                       "VALUES (' FRA010101AB1', 1, 0), ('FRA010101AB1', 0, 1)"));
    using qv::data::formasRFCSinRetenciones;
    const QString conBlanco = QStringLiteral(" FRA010101AB1"), limpio = QStringLiteral("FRA010101AB1");
    // The form given comes first and the other one second. The 12-character RFC gets a variant
    // with the blank; the 13-character one below yields just itself, and a text of blanks yields
    // no form at all.
    EXPECT_EQ(formasRFCSinRetenciones(conBlanco), (QStringList{conBlanco, limpio}));
    EXPECT_EQ(formasRFCSinRetenciones(limpio), (QStringList{limpio, conBlanco}));
    EXPECT_EQ(formasRFCSinRetenciones(QStringLiteral("XAXX010101000")), QStringList{QStringLiteral("XAXX010101000")});
    EXPECT_TRUE(formasRFCSinRetenciones(QStringLiteral("  ")).isEmpty());
    const struct {
        QString rfc;
        bool iva, isr;
    } casos[] = {{conBlanco, true, false}, {limpio, false, true}};
    // The two stored rows carry opposite flags, so the flags reveal which row answered. Both forms
    // are in the list each time, and the first one asked for must win: with the blank it is IVA,
    // trimmed it is ISR.
    for (const auto &k : casos) {
        SCOPED_TRACE(k.rfc.toStdString());
        EXPECT_TRUE(f().BuscaRFCSinRetenciones(formasRFCSinRetenciones(k.rfc), iva, isr));
        EXPECT_EQ(iva, k.iva);
        EXPECT_EQ(isr, k.isr);
    }
    EXPECT_FALSE(f().BuscaRFCSinRetenciones(formasRFCSinRetenciones(QStringLiteral("XAXX010101000")), iva, isr));
}

TEST_F(Proveedores, CommissionIsPostedBalanced) {
    // The invoice and its payment are inserted by hand further down, without the entries that go
    // with them, so the reason is declared before those inserts.
    qv::test::librosRotosAProposito(
        "escribe a mano facturas sin el saldo o el registro que les corresponde para lo que prueba");
    // The posting needs these accounts besides the commissions major. They are created at
    // positions 291 to 294, since posicion is raised before its first use, and the position also
    // serves as the account's number text.
    const char *cuentas[] = {"COMISIONES SOBRE VENTAS", "IVA ACREDITABLE", "RETENCION DE IVA", "RETENCION DE ISR"};
    int posicion = 290;
    for (const char *c : cuentas) {
        ++posicion;
        ASSERT_GT(f().AltaCuentas(1, 90, posicion, QString::number(posicion), QString::fromLatin1(c),
                                  QString::fromLatin1(c), QStringLiteral("Deudora"), QStringLiteral("Balance"), 0, 0, 0,
                                  true, false, 1, 1, false, false),
                  0);
    }
    // Type "Venta cobrada" and 5 % come from vendedor(); the payment inserted below is what makes
    // the sale a collected one.
    const int vend = f().AltaVendedores(vendedor(903, QStringLiteral("ROSA DIAZ"), QString()));
    ASSERT_GT(vend, 0) << f().MensajeError.toStdString();
    // An invoice of 1,160.00 (1,000.00 before IVA) collected in full; 5 % commission.
    exec(QStringLiteral("INSERT INTO facturas (idempresa, fechafactura, idcliente, idvendedor, subtotal, totalpagar) "
                        "VALUES (1, '2024-06-15', 2, :v, :s, :t)"),
         {{"v", vend}, {"s", QVariant(qint64(Currency(1000).raw()))}, {"t", QVariant(qint64(Currency(1160).raw()))}});
    const int fac = int(uno(QStringLiteral("SELECT MAX(idfactura) AS id FROM facturas")));
    exec(QStringLiteral("INSERT INTO \"facturas registro\" (idfactura, cantidadpagada) VALUES (:f, :c)"),
         {{"f", fac}, {"c", QVariant(qint64(Currency(1160).raw()))}});
    const int reg = int(uno(QStringLiteral("SELECT MAX(idfacturaregistro) AS id FROM \"facturas registro\"")));
    // 777001 is a movement number chosen by the test; the sums below use it to pick out the
    // entries of this posting.
    const int com = f().AltaComisionesConta(fac, reg, 777001, 0);
    ASSERT_GT(com, 0) << f().MensajeError.toStdString();
    // The commission is worked out on the amount before IVA: 1,000.00 × 5 % = 50.00, raw 500,000.
    EXPECT_EQ(uno(QStringLiteral("SELECT subtotal FROM comisiones WHERE idcomision = :c"), {{"c", com}}),
              Currency(50).raw());
    // A sum over no rows is null and COALESCE turns it into 0, so a posting that wrote nothing
    // fails against 58.00 instead of going unnoticed.
    const qint64 cargos = uno(QStringLiteral("SELECT COALESCE(SUM(importe), 0) AS s FROM contabilidad "
                                             "WHERE nummovimiento = 777001 AND tipomovimiento = 'Cargo'"));
    const qint64 abonos = uno(QStringLiteral("SELECT COALESCE(SUM(importe), 0) AS s FROM contabilidad "
                                             "WHERE nummovimiento = 777001 AND tipomovimiento = 'Abono'"));
    // 58.00 is the commission of 50.00 plus 8.00 of IVA at 16 %, the rate that takes the invoice
    // from 1,000.00 to 1,160.00. Fixing the debits first matters: comparing the two sides alone
    // would also pass with both at 0.
    EXPECT_EQ(cargos, Currency(58).raw());
    EXPECT_EQ(cargos, abonos);
}

}  // namespace
