/*
 * Works out, checks and posts the expense lines of a direct-expense payment. CalculaLineaGasto
 * completes a line from its total or its typed parts and RevisaCapturaGasto checks it for the
 * grid, while LeeCFDIGasto offers the data of a fiscal document. At the save ValidaGastosDirectos
 * goes over the rows, and ContabilizarGastosDirectos then writes them through the shared Pago,
 * which carries the error state and the payment's key, so the header has to be stored first. The
 * rule behind it is total = subtotal + IVA + IEPS - withheld IVA - withheld ISR, compared exactly.
 */
#include "payments/GastosDirectos.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/money/AmountText.h"

using namespace qv::documents;

using qv::Currency;

namespace qv::payments {

namespace {

Currency centavosGasto(Currency c) {
    return c.rounded(2);
}

Currency sinNegativoGasto(Currency c) {
    return c < Currency() ? Currency() : c;
}

// The match is exact, with no trimming or case folding: "sí" counts as no IVA. The two checks of a
// line therefore test for a blank answer first, or it would pass for a "No".
bool siTieneIVA(const QString &t) {
    return t == u"Sí" || t == u"Si";
}

bool esNoDeducible(const QString &nomFijo) {
    const QString n = nomFijo.trimmed().toUpper();
    return n == u"GASTOS NO DEDUCIBLES" || n == u"COMPRAS NO DEDUCIBLES";
}

// Strictly: a rate that is no number stops the line with its message.
Currency porcentajeDe(const QString &texto) {
    return qv::importeDeTexto(texto);
}

// The reminder of a major account paid through another operation kind.
QString otraOperacion(const QString &nomFijoMayor) {
    const QString n = nomFijoMayor.trimmed();
    const QString base = QStringLiteral("Debe registrar esta cuenta en el tipo de operación: ");
    if (n == u"DEUDORES EMPLEADOS") return base + QStringLiteral("Préstamos a Empleados. ");
    if (n == u"DEUDORES VARIOS") return base + QStringLiteral("Préstamos a Otros. ");
    if (n == u"ACREEDORES DIVERSOS") return base + QStringLiteral("Pago a terceros. ");
    return {};
}

}  // namespace

// The line comes by value, so the caller's copy stays as it was until it takes the result. One of
// three paths fills it: typed parts give the total, a line with IEPS is split by the database, and
// any other is split from its total by CalculoGasto::Calcula.
FilaGasto CalculaLineaGasto(FilaGasto f, const QString &tipoPersonaEmpresa) {
    const RetencionesGasto r = CalculoGasto::Retenciones(tipoPersonaEmpresa, f.tipoPersona, f.nomFijo);
    f.tieneRetencion = r.Tiene;
    const Currency porcIVA = siTieneIVA(f.tieneIVA) ? porcentajeDe(f.porcIVA) : Currency();
    // Kept before the flag is cleared. Clearing comes ahead of the branches, so the next
    // calculation starts from the total again whichever path this one takes.
    const bool desdePartes = f.modificaSubtotal;
    f.modificaSubtotal = false;
    if (desdePartes && !f.tieneIEPS) {
        // Each step is rounded and held at zero or above. With subtotal 1000.00, IVA 160.00,
        // withheld IVA 106.67 and withheld ISR 100.00, antesRet is 1160.00 and the total 953.33.
        const Currency antesRet = sinNegativoGasto(centavosGasto(f.subtotal + f.iva));
        f.total = sinNegativoGasto(centavosGasto(antesRet + f.ieps - f.retIVA - f.retISR));
        f.porcIEPS = 0;
        f.porcRetIVA = r.PorcIVA;
        f.porcRetISR = r.PorcISR;
        return f;
    }
    if (f.tieneIEPS) {
        // The split of a line that carries IEPS lies in the database.
        ImportesGasto s;
        Currency porcIEPS;
        QString error;
        CalculoGasto::DesglosaIEPS(f.idCuenta, porcIVA, f.iva, f.total, s, porcIEPS, error);
        f.subtotal = s.Subtotal;
        f.ieps = s.IEPS;
        f.retIVA = s.RetIVA;
        f.retISR = s.RetISR;
        f.porcIEPS = porcIEPS.toDouble();
        f.porcRetIVA = r.PorcIVA;
        f.porcRetISR = r.PorcISR;
        return f;
    }
    EntradaGasto e;
    e.Total = f.total;
    e.TotalVacio = false;
    e.PorcIVA = porcIVA;
    e.Retenciones = r;
    e.ParteExenta = f.parteExenta;
    e.Subtotal = f.subtotal;
    e.IVA = f.iva;
    e.RetIVA = f.retIVA;
    e.RetISR = f.retISR;
    const ImportesGasto s = CalculoGasto::Calcula(e);
    f.subtotal = s.Subtotal;
    f.iva = s.IVA;
    f.retIVA = s.RetIVA;
    f.retISR = s.RetISR;
    f.ieps = s.IEPS;
    f.porcIEPS = 0;
    f.porcRetIVA = r.PorcIVA;
    f.porcRetISR = r.PorcISR;
    return f;
}

QString RevisaCapturaGasto(const FilaGasto &f, bool uuidRegistrado, const QStringList &enGrid) {
    QString m;
    if (f.total <= Currency()) m += QStringLiteral("Capture correctamente el total del gasto. ");
    const QString uuid = f.uuid.trimmed();
    // A "0" stands for no UUID just like a blank, so several lines without a fiscal document do
    // not count as duplicates of each other.
    if (!uuid.isEmpty() && uuid != u"0") {
        if (!esUUIDSAT(uuid))
            m += QStringLiteral(
                "El folio UUID no tiene la forma de un folio fiscal del SAT (8-4-4-4-12 caracteres "
                "hexadecimales), favor de corregir. ");
        if (uuidRegistrado) m += QStringLiteral("Ya se encuenta registrado el documento con ese UUID. ");
        if (enGrid.contains(uuid, Qt::CaseInsensitive))
            m += QStringLiteral("Ya se encuenta capturado un documento con ese UUID. ");
    }
    if (f.idCuenta <= 0) m += QStringLiteral("Seleccione correctamente el tipo de gasto. ");
    // The chain gives at most one sentence about IVA. An answer of "No" needs exactly zero, so a
    // negative amount is refused too; "Sí" needs a rate first and then an amount above zero.
    if (f.tieneIVA.isEmpty())
        m += QStringLiteral("Seleccione si tiene iva. ");
    else if (!siTieneIVA(f.tieneIVA)) {
        if (!f.iva.isZero()) m += QStringLiteral("Debe estar en 0(cero) el total de IVA. ");
    } else if (f.porcIVA.trimmed().isEmpty())
        m += QStringLiteral("Seleccione el porcentaje de IVA. ");
    else if (f.iva <= Currency())
        m += QStringLiteral("El total de IVA no deber ser 0(cero). ");
    if (!esNoDeducible(f.nomFijo)) {
        if (f.idRFC <= 0 && (f.iva > Currency() || !f.exenta))
            m += QStringLiteral("No está seleccionado correctamente el RFC. ");
        if (f.idCuentaIVA <= 0 && siTieneIVA(f.tieneIVA))
            m += QStringLiteral("No está seleccionado correctamente la subcuenta de IVA. ");
    }
    // There is no tolerance: parts that give 953.33 against a total of 953.34 are refused, so the
    // amounts have to be settled to the cent beforehand.
    if (f.total != f.subtotal + f.iva + f.ieps - f.retISR - f.retIVA)
        m += QStringLiteral("Las operaciones no concuerdan. ");
    return m;
}

bool LeeCFDIGasto(const QString &archivo, const QString &rfcEmpresa, const QStringList &enGrid, GastoCFDI &g,
                  QString &mensaje) {
    // Read into a local first, so that g keeps its former content through each refusal below.
    GastoCFDI leido;
    // The checks below follow the capture's order, so the reader is not
    // asked to compare the issuer.
    // A document issued today is a 4.0; its nodes are those of a 3.3.
    if (LectorGastoCFDI::Leer(archivo, QString(), leido, &mensaje, LectorGastoCFDI::Vigentes) != LectorGastoCFDI::Leido)
        return false;
    if (leido.RFCReceptor.trimmed() != rfcEmpresa.trimmed()) {
        mensaje = QStringLiteral("Este documento no pertenece a esta empresa, es de ") + leido.NomReceptor +
                  QStringLiteral(". Seleccione otro documento. ");
        return false;
    }
    // A document without UUID skips both duplicate tests. Otherwise the database is asked first,
    // and the captured lines are looked at only when it knows no such expense.
    if (!leido.UUID.isEmpty() &&
        (func->IDGastoPorUUID(leido.UUID) >= 1 || enGrid.contains(leido.UUID, Qt::CaseInsensitive))) {
        mensaje = QStringLiteral("Ya se encuenta registrado el documento con ese UUID");
        return false;
    }
    // True only for a document the company issued to itself, because the receiver has already been
    // matched. If its UUID is known too, the duplicate message comes first.
    if (leido.RFCEmisor.trimmed() == rfcEmpresa.trimmed()) {
        mensaje = QStringLiteral("El emisor de esta factura, es usted mismo RFC: ") + rfcEmpresa.trimmed() +
                  QStringLiteral(". Seleccione otro documento. ");
        return false;
    }
    g = leido;
    mensaje.clear();
    return true;
}

QStringList ValidaRetencionesGasto(const FilaGasto &f, int n, const QString &tipoPersonaEmpresa) {
    // The third name the supplier invoice adds has no counterpart here: the
    // first rule's own name stands in for it.
    return CalculoGasto::RevisaRetenciones(tipoPersonaEmpresa, f.tipoPersona, f.nomFijo, f.retIVA, f.retISR, n,
                                           QStringLiteral("Arrendamiento de local"));
}

bool ValidaGastosDirectos(Pago &p, const QVector<FilaGasto> &filas, const QString &tipoPersonaEmpresa) {
    for (int i = 0; i < filas.size(); ++i) {
        const FilaGasto &f = filas[i];
        const QString n = QString::number(i + 1);
        // Runs before the total is looked at, so a row that will not be posted is still refused
        // for wrong retentions.
        const QStringList ret = ValidaRetencionesGasto(f, i + 1, tipoPersonaEmpresa);
        if (!ret.isEmpty()) {
            p.Errores += ret.join(QLatin1Char('\n')) + QLatin1Char('\n');
            return false;
        }
        // The same test as in the posting loop: a row without a positive total writes nothing, so
        // its missing data does not block the save.
        if (f.total <= Currency()) continue;
        QString m;
        if (f.nombre.trimmed().isEmpty() || f.idCuenta <= 0)
            m += QStringLiteral("No esta seleccionado correctamente el tipo de gasto: ") + n + QStringLiteral(". ");
        m += otraOperacion(f.nomFijoMayor);
        // A blank IVA answer is the one fault that turns this off, since the amounts cannot be
        // judged without it. After the other faults the row goes on collecting sentences.
        bool sigue = true;
        if (f.tieneIVA.trimmed().isEmpty()) {
            m += QStringLiteral("Determine si tiene iva o no: ") + n + QStringLiteral(". ");
            sigue = false;
        } else if (!siTieneIVA(f.tieneIVA)) {
            if (f.iva > Currency())
                m += QStringLiteral("Debe estar en cero el total de iva, cuando se selecciona que no tiene: ") + n +
                     QStringLiteral(". ");
        } else {
            if (f.porcIVA.trimmed().isEmpty())
                m += QStringLiteral("Determine el porcentaje de IVA: ") + n + QStringLiteral(". ");
            if (f.rfc.trimmed().isEmpty() || f.idRFC <= 0)
                m += QStringLiteral("Seleccione el rfc correctamente: ") + n + QStringLiteral(". ");
            if (f.iva <= Currency())
                m += QStringLiteral("El total de IVA, no deber ser 0, si está seleccionado que tiene IVA: ") + n +
                     QStringLiteral(". ");
        }
        if (sigue) {
            if (!esNoDeducible(f.nomFijo) && !f.exenta && f.idCuentaIVA < 1)
                m += QStringLiteral("Seleccione correctamente el porcentaje de IVA: ") + n + QStringLiteral(". ");
            const Currency porc = porcentajeDe(f.porcIVA);
            if (f.iva > Currency() && f.total > Currency()) {
                // The base is worked back from the IVA: 160.00 at 16 gives 160.00 / 0.16 =
                // 1000.00. A rate of zero takes the other branch, which avoids dividing by zero
                // and leaves the base at 0.
                const Currency base = porc > Currency() ? centavosGasto(f.iva / (porc / Currency(100))) : Currency();
                const Currency d = f.subtotal - base;
                // One cent of IVA moves the base by several: 160.01 at 16 gives 1000.06. A
                // difference of up to 1.00 either way is therefore accepted.
                if (d.abs() > Currency(1)) {
                    // Too small a subtotal is refused whatever the flags say. Too large a one is
                    // normal with an exempt part or IEPS: 1500.00 against a base of 1000.00 passes
                    // with parteExenta and fails without either flag.
                    if (d < Currency())
                        m += QStringLiteral(
                                 "El subtotal es menor a la base del IVA capturado, modifique las "
                                 "cantidades. ") +
                             n + QStringLiteral(". ");
                    else if (!f.tieneIEPS && !f.parteExenta)
                        m += QStringLiteral(
                                 "El subtotal no corresponde a la base del IVA capturado, modifique las "
                                 "cantidades. ") +
                             n + QStringLiteral(". ");
                }
            }
            if (f.total != f.subtotal + f.iva + f.ieps - f.retIVA - f.retISR)
                m += QStringLiteral("Algunas operaciones no concuerdan: ") + n + QStringLiteral(". ");
        }
        if (!m.isEmpty()) {
            p.Errores += m;
            return false;
        }
    }
    return true;
}

namespace {

// The ledger lines and receipts of one line ("Gastos directos" case).
bool casoGastos(Pago &p, const FilaGasto &f, int idGasto) {
    const QString doc = QStringLiteral("Gastos D");
    const QString desc = f.nombre.trimmed();
    // A text starting with "A" in either case makes an abono; a blank or anything else is a cargo.
    // The choice affects the main expense movement alone, not those of the exempt part or the
    // taxes.
    const QString tipo =
        f.movimiento.trimmed().toUpper().startsWith(u'A') ? QStringLiteral("Abono") : QStringLiteral("Cargo");
    const Currency porcIVA = porcentajeDe(f.porcIVA);
    const auto falta = [&p](const QString &mensaje) {
        // A missing account is told without a database text before it.
        func->MensajeError.clear();
        p.Falla(mensaje);
        return false;
    };
    if (f.idCuenta <= 0) return falta(QStringLiteral("No está seleccionado correctamente la cuenta de gasto"));
    if (f.ieps > Currency() && p.Cuentas.IDSubCtaIEPS <= 0)
        return falta(QStringLiteral("No se encuentra la cuenta para el IEPS"));
    p.IDRFC = f.idRFC;
    QString serie;
    int numero = 0;
    CalculoGasto::SeparaNumFactura(f.numero, serie, numero);

    Currency subtotal = f.subtotal, total = f.total, parteExenta;
    if (f.parteExenta && subtotal > Currency() && f.iva > Currency() && total > Currency() && porcIVA > Currency()) {
        // With subtotal 1500.00 and IVA 160.00 at 16, the base is 1000.00 and 500.00 is posted
        // apart as exempt. What remains is subtotal 1000.00 and total 1160.00, and the two
        // receipts add up to the line's 1660.00.
        const Currency base = centavosGasto(f.iva / (porcIVA / Currency(100)));
        if (subtotal - base > Currency(1)) {
            parteExenta = subtotal - base;
            if (!p.Mueve(QStringLiteral("Cargo"), f.idCuenta, parteExenta, 0, doc, desc, porcIVA, false,
                         QStringLiteral("No se guardó el movimiento de cargo a la subcuenta de gasto")))
                return false;
            subtotal = base;
            total = base + f.iva + f.ieps - f.retISR - f.retIVA;
        }
    }
    if (subtotal > Currency() &&
        !p.Mueve(tipo, f.idCuenta, subtotal, 0, doc, desc, porcIVA, false,
                 QStringLiteral("No se guardó el movimiento de ") + tipo + QStringLiteral(" a la subcuenta de gasto")))
        return false;
    if (f.idCuentaIVA > 0 && f.iva > Currency() &&
        !p.Mueve(QStringLiteral("Cargo"), f.idCuentaIVA, f.iva, 0, doc, desc, Currency(), false,
                 QStringLiteral("No se guardó el movimiento de cargo a la subcuenta de IVA por recuperar")))
        return false;
    int idRetIVA = 0, idRetISR = 0;
    if (f.retIVA > Currency()) {
        idRetIVA =
            p.SubCuenta(p.Cuentas.IDCtaImpuestosPorPagar, CalculoGasto::CuentaRetencionIVA(f.porcRetIVA, f.nomFijo));
        if (idRetIVA <= 0) return falta(QStringLiteral("No se encontró la cuenta de Retención del IVA"));
        if (!p.Mueve(QStringLiteral("Abono"), idRetIVA, f.retIVA, 0, doc, desc, Currency(), false,
                     QStringLiteral("Error al guardar el abono a la Rentención del IVA")))
            return false;
    }
    if (f.retISR > Currency()) {
        // Only a rate of 10 goes on to look for an account. The subtotal and IVA are already
        // posted at this point, so this refusal counts on the rollback of the whole unit of work.
        if (f.porcRetISR != Currency(10))
            return falta(QStringLiteral("No se encontró la cuenta para este porcentaje de Retención del ISR"));
        idRetISR = p.SubCuenta(p.Cuentas.IDCtaImpuestosPorPagar,
                               CalculoGasto::CuentaRetencionISR(f.porcRetISR, f.nomFijo, false, true));
        if (idRetISR <= 0) return falta(QStringLiteral("No se encontró la cuenta de Retención del ISR"));
        if (!p.Mueve(QStringLiteral("Abono"), idRetISR, f.retISR, 0, doc, desc, Currency(), false,
                     QStringLiteral("Error al guardar el abono a la Rentención del ISR")))
            return false;
    }
    const auto comprobante = [&](const Tfunc::ComprobanteGasto &g) {
        if (p.Escribe() && func->AltaGastosDetalle(g) >= 1) return true;
        p.Agrega(func->MensajeError);
        return false;
    };
    Tfunc::ComprobanteGasto g;
    g.idDocumento = idGasto;
    g.numFactura = numero;
    g.descripcion = desc;
    g.idRFC = f.idRFC;
    g.idCuentaContable = f.idCuenta;
    g.serie = serie;
    g.uuid = f.uuid.trimmed();
    // One record serves two receipts. The exempt one goes out before the tax fields are filled, so
    // it carries no IVA or retentions; the lines after it then overwrite the amounts.
    if (parteExenta > Currency()) {
        g.importe = g.subtotal = g.subtotalAntRet = g.total = parteExenta;
        if (!comprobante(g)) return false;
    }
    g.importe = g.subtotal = subtotal;
    g.porcentajeIVA = porcIVA;
    g.iva = f.iva;
    g.subtotalAntRet = subtotal + f.iva;
    g.tieneRetenciones = f.tieneRetencion;
    // The rate is a double; four fixed decimals turn 10.666667 into 10.6667 before it becomes a
    // Currency.
    g.porcentajeRetIVA = Currency::fromString(QString::number(f.porcRetIVA, 'f', 4));
    g.porcentajeRetISR = f.porcRetISR;
    g.retIVA = f.retIVA;
    g.retISR = f.retISR;
    g.total = total;
    g.idCuentaIVA = f.idCuentaIVA;
    g.idCuentaRetIVA = idRetIVA;
    g.idCuentaRetISR = idRetISR;
    g.porcIEPS = Currency::fromDouble(f.porcIEPS);
    g.ieps = f.ieps;
    if (!comprobante(g)) return false;
    // The IEPS is not part of the subtotal movement, so it needs its own cargo for the entry to
    // balance.
    if (f.ieps > Currency()) {
        // Without IEPS credited the tax is part of the expense itself.
        const int cuenta = dbmAdministrativo->GravaIEPS ? p.Cuentas.IDSubCtaIEPS : f.idCuenta;
        if (!p.Mueve(QStringLiteral("Cargo"), cuenta, f.ieps, 0, doc, desc, Currency(), true,
                     QStringLiteral("No se guardó el movimiento de cargo a la subcuenta de gasto (IEPS). ")))
            return false;
    }
    return true;
}

}  // namespace

// A negative total counts as zero and cannot lower the others: 500.00, -20.00 and 300.00 give
// 800.00.
Currency TotalGastosDirectos(const QVector<FilaGasto> &filas) {
    Currency t;
    for (const FilaGasto &f : filas) t += sinNegativoGasto(f.total);
    return t;
}

void ContabilizarGastosDirectos(Pago &p, const QVector<FilaGasto> &filas) {
    p.TipoOperacion = QStringLiteral("Gastos directos");
    p.IDTipoOperacion = Pago::IDTipoOperacionDe(p.TipoOperacion);
    // The records below hang from the payment header. Without its key the routine just marks the
    // failure and adds no sentence of its own.
    if (p.IDCheque <= 0) {
        p.HayError = true;
        return;
    }
    Tfunc::ImportesCaja im;
    // The parts are added as they stand, over every row. The total comes from TotalGastosDirectos
    // instead of from these sums, with negative rows held at zero.
    for (const FilaGasto &f : filas) {
        im.subtotal += f.subtotal;
        im.iva += f.iva;
        im.retIVA += f.retIVA;
        im.retISR += f.retISR;
        im.ieps += f.ieps;
    }
    im.importe = im.subtotal;
    im.subtotalAntRet = im.subtotal + im.iva;
    im.total = TotalGastosDirectos(filas);
    const int idGasto = p.AltaGasto(im);
    if (idGasto <= 0) return;
    for (const FilaGasto &f : filas) {
        if (f.total <= Currency()) continue;
        if (!p.AltaDetalle(p.Detalle(f.idCuenta, f.total, f.nombre.trimmed()))) return;
        // The result of casoGastos goes to ContabilizarCargosOperacion, so the loop learns of a
        // failure through p.HayError. Going on would post later lines of a payment that is to be
        // rolled back.
        ContabilizarCargosOperacion(p, [&p, &f, idGasto] { return casoGastos(p, f, idGasto); });
        if (p.HayError) return;
    }
}

}  // namespace qv::payments
