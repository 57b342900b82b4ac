// The operations between companies whose linked half was not confirmed:
// listed, and finished (a save the linked company holds confirmed, one it
// does not taken back; a deletion carried to its end).
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/TfuncPrestamos.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "treasury/prestamos/GuardadoPresEntreEmp.h"

#include <algorithm>

// A row belongs here while its "pendiente" mark is set. Each entry carries the ids of both halves'
// documents, because TerminaPendiente works from this copy and does not read the row again.
QVector<GuardadoPresEntreEmp::Pendiente> GuardadoPresEntreEmp::Pendientes() {
    QVector<Pendiente> v;
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT idpresentreemp, idempresaligada, tipomov, numpoliza, pendiente, idcheque, "
                                   "idficha, idfichaempliga, idchequeempliga, fecha FROM \"prestamos entre empresas\" "
                                   "WHERE idempresa = :e AND pendiente <> '' ORDER BY idpresentreemp"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    for (q.open(); !q.eof(); q.next()) {
        Pendiente p;
        p.idPresEntreEmp = q.field(QStringLiteral("idpresentreemp")).asInteger();
        p.idEmpresaLigada = q.field(QStringLiteral("idempresaligada")).asInteger();
        p.tipoMov = q.field(QStringLiteral("tipomov")).asString();
        p.numPoliza = q.field(QStringLiteral("numpoliza")).asInteger();
        p.pendiente = q.field(QStringLiteral("pendiente")).asString();
        p.idCheque = q.field(QStringLiteral("idcheque")).asInteger();
        p.idFicha = q.field(QStringLiteral("idficha")).asInteger();
        p.idFichaLigada = q.field(QStringLiteral("idfichaempliga")).asInteger();
        p.idChequeLigada = q.field(QStringLiteral("idchequeempliga")).asInteger();
        p.fecha = q.field(QStringLiteral("fecha")).asDateTime().date();
        v.append(p);
    }
    return v;
}

// Any mark other than "Alta" reads as a deletion, and any movement other than "Retiro" as a
// deposit. An "Alta" of a "Retiro" with policy 12 on 5 March 2024 gives "El registro del préstamo
// retiro póliza 12 del 05/03/2024".
QString GuardadoPresEntreEmp::Pendiente::texto() const {
    return QStringLiteral("%1 del préstamo %2 póliza %3 del %4")
        .arg(pendiente == QStringLiteral("Alta") ? QStringLiteral("El registro") : QStringLiteral("La eliminación"),
             tipoMov == QStringLiteral("Retiro") ? QStringLiteral("retiro") : QStringLiteral("depósito"))
        .arg(numPoliza)
        .arg(fecha.toString(QStringLiteral("dd/MM/yyyy")));
}

bool GuardadoPresEntreEmp::TerminaPendiente(const Pendiente &p) {
    Mensaje.clear();
    const auto empresas = Empresas();
    const auto e = std::find_if(empresas.begin(), empresas.end(),
                                [&p](const EmpresaLigada &x) { return x.id == p.idEmpresaLigada; });
    if (e == empresas.end())
        return falla(p.texto() + QStringLiteral(" no se puede terminar: la empresa ligada ya no está registrada. "));
    // Ligada() is used below only once Conecta has succeeded for this row's company. When it
    // fails, the reason is taken from Mensaje, which was emptied on entry.
    if (!Conecta(*e)) return falla(p.texto() + QStringLiteral(" no se puede terminar: ") + Mensaje);
    const bool retiro = p.tipoMov == QStringLiteral("Retiro");
    // The linked half is the opposite document: a withdrawal here is a deposit slip there, a
    // deposit here is a cheque there. That is why existeDocumento gets !retiro. An id of 0 counts
    // as no document, and the linked book is not asked.
    const int deLigada = retiro ? p.idFichaLigada : p.idChequeLigada;
    try {
        if (p.pendiente == QStringLiteral("Alta")) {
            // The linked half is there: its commit went through.
            if (deLigada > 0 && existeDocumento(Ligada(), !retiro, deLigada)) {
                marcaPendiente(p.idPresEntreEmp, QString());
                return true;
            }
            // With no linked document the save never reached the other book, so the current
            // company's half is taken back too.
            if (!quitaPropia(p.tipoMov, p.idCheque, p.idFicha, p.idPresEntreEmp))
                return falla(QStringLiteral(" ") + p.texto() + QStringLiteral(" no se pudo deshacer. "));
            return true;
        }
        // A deletion: the current company's half is gone; the linked one's
        // goes now, then the record.
        if (deLigada > 0 && existeDocumento(Ligada(), !retiro, deLigada)) {
            // The linked half is committed before the record is touched. If the second transaction
            // fails, the record keeps its mark and its ids, and a later run that finds no linked
            // document goes straight to the record.
            qv::db::Transaction t(Ligada());
            if ((retiro ? func->EliminarFichaEmpresaLigada(deLigada) : func->EliminarChequeEmpresaLigada(deLigada)) <=
                0)
                return falla(func->MensajeError + p.texto() + QStringLiteral(" no se pudo terminar. "));
            t.commit();
        }
        qv::db::Transaction t(dbmAdministrativo->cnnAdministrativo);
        if (TfuncPrestamos().EliminarPresEntreEmp(p.idPresEntreEmp) <= 0) return falla(func->MensajeError);
        t.commit();
    } catch (const qv::db::DbError &x) {
        return falla(x.text() + QStringLiteral(" ") + p.texto() + QStringLiteral(" no se pudo terminar. "));
    }
    return true;
}
