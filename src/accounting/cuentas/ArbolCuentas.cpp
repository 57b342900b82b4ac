/*
 * Reads account rows in tree order and turns them into the nodes of a model. Parentage comes from
 * position, not from a parent id: Llena hangs each row under the last title or major account seen,
 * so the ORDER BY of both readers is part of the contract. Nodes carry id and level as data roles,
 * which IdDe, NivelDe and Busca read back, while ParteNumero and ParteNombre undo the text that
 * TextoNodo composes.
 */
#include "accounting/cuentas/ArbolCuentas.h"

#include "platform/db/Query.h"

#include <QStandardItemModel>
#include <QTreeView>

namespace {

// Expects a query with its values already bound and these four columns selected.
QList<ArbolCuentas::Fila> lee(qv::db::Query &q) {
    QList<ArbolCuentas::Fila> filas;
    for (q.open(); !q.eof(); q.next())
        filas.append({q.field(QStringLiteral("idcuentacontable")).asInteger(),
                      q.field(QStringLiteral("nivelcuenta")).asInteger(),
                      q.field(QStringLiteral("numcuentacontable")).asString().trimmed(),
                      q.field(QStringLiteral("nomcuentacontable")).asString().trimmed()});
    return filas;
}

}  // namespace

QList<ArbolCuentas::Fila> ArbolCuentas::LeeEmpresa(qv::db::Connection &conn, int idEmpresa) {
    // esctamayor DESC puts each major account ahead of its own subaccounts, as Llena needs.
    qv::db::Query q(conn, QStringLiteral("SELECT idcuentacontable, nivelcuenta, numcuentacontable, nomcuentacontable "
                                         "FROM vista_cuentas_contables WHERE esfiscal = 1 AND idempresa = :e "
                                         "ORDER BY posicionctatitulo, posicionctamayor, esctamayor DESC, posicion"));
    q.bind(QStringLiteral("e"), idEmpresa);
    return lee(q);
}

QList<ArbolCuentas::Fila> ArbolCuentas::LeeCatalogoBase(qv::db::Connection &conn, int idEmpresa) {
    // The company condition and its bound value go together: with id 0 neither is present. The
    // condition ends in a space because ORDER BY follows it directly.
    qv::db::Query q(conn, QStringLiteral("SELECT idcuentacontable, nivelcuenta, numcuentacontable, nomcuentacontable "
                                         "FROM conta_general.vista_catalogo_muestra %1"
                                         "ORDER BY posicionctatitulo, posicionctamayor, esctamayor DESC, posicion")
                              .arg(idEmpresa > 0 ? QStringLiteral("WHERE idempresa = :e ") : QString()));
    if (idEmpresa > 0) q.bind(QStringLiteral("e"), idEmpresa);
    return lee(q);
}

// Number "101" and name "Caja" read "101 - Caja"; at level 0 the number is dropped.
QString ArbolCuentas::TextoNodo(int nivel, const QString &numero, const QString &nombre) {
    return nivel == 0 ? nombre : numero + QStringLiteral(" - ") + nombre;
}

// "101.2 - Caja" gives "101.2"; a title, having no hyphen, gives an empty text.
QString ArbolCuentas::ParteNumero(const QString &texto) {
    const int i = texto.indexOf(QLatin1Char('-'));
    return i < 0 ? QString() : texto.left(i).trimmed();
}

// Cuts at the first hyphen only, so "101 - A-B" gives "A-B".
QString ArbolCuentas::ParteNombre(const QString &texto) {
    const int i = texto.indexOf(QLatin1Char('-'));
    return i < 0 ? texto.trimmed() : texto.mid(i + 1).trimmed();
}

// The new item has no owner until it is appended to a parent or a model. It is not editable, so a
// double click starts no in-place edit.
QStandardItem *ArbolCuentas::Nodo(const Fila &f) {
    auto *n = new QStandardItem(TextoNodo(f.nivel, f.numero, f.nombre));
    n->setEditable(false);
    n->setData(f.id, RolID);
    n->setData(f.nivel, RolNivel);
    if (f.nivel <= 1) {
        QFont negrita = n->font();
        negrita.setBold(true);
        n->setFont(negrita);
    }
    return n;
}

void ArbolCuentas::Llena(QStandardItemModel &modelo, const QList<Fila> &filas) {
    // Destroys the previous nodes, so item pointers and persistent indexes taken before this call
    // no longer hold.
    modelo.clear();
    // The rows are grouped under their parents first and the groups then
    // inserted from the root down, one insertion per parent: a node only
    // belongs to the model when its parent already does.
    struct Grupo {
        QStandardItem *padre;
        QList<QStandardItem *> hijos;
    };
    QList<QStandardItem *> raices;
    QList<Grupo> deTitulos, deMayores;
    // Null until a title or a major account has been seen. A new title resets mayor, so later rows
    // cannot fall under the previous title's last major account.
    Grupo *titulo = nullptr, *mayor = nullptr;
    for (const Fila &f : filas) {
        QStandardItem *n = Nodo(f);
        if (f.nivel <= 0) {
            raices.append(n);
            deTitulos.append(Grupo{n, {}});
            titulo = &deTitulos.last();
            mayor = nullptr;
        } else if (f.nivel == 1) {
            (titulo ? titulo->hijos : raices).append(n);
            deMayores.append(Grupo{n, {}});
            mayor = &deMayores.last();
        } else if (mayor) {
            // Every level from 2 on hangs directly from the major account. Without one, the row
            // goes under the current title, or to the root if there is none either.
            mayor->hijos.append(n);
        } else {
            (titulo ? titulo->hijos : raices).append(n);
        }
        // Appending may move the lists' storage: point at the last groups again.
        if (!deTitulos.isEmpty() && titulo) titulo = &deTitulos.last();
        if (!deMayores.isEmpty() && mayor) mayor = &deMayores.last();
    }
    // The roots must enter the model first, then the majors under their titles, then the
    // subaccounts.
    if (!raices.isEmpty()) modelo.invisibleRootItem()->appendRows(raices);
    for (const Grupo &g : deTitulos)
        if (!g.hijos.isEmpty()) g.padre->appendRows(g.hijos);
    for (const Grupo &g : deMayores)
        if (!g.hijos.isEmpty()) g.padre->appendRows(g.hijos);
}

void ArbolCuentas::AbreTitulos(QTreeView &arbol) {
    // Collapsing first also closes major accounts the user had opened; only root rows are expanded
    // again.
    arbol.collapseAll();
    const QAbstractItemModel *m = arbol.model();
    if (!m) return;
    for (int i = 0; i < m->rowCount(); ++i) arbol.expand(m->index(i, 0));
}

int ArbolCuentas::IdDe(const QStandardItem *nodo) {
    return nodo ? nodo->data(RolID).toInt() : 0;
}

int ArbolCuentas::NivelDe(const QStandardItem *nodo) {
    return nodo ? nodo->data(RolNivel).toInt() : 0;
}

QStandardItem *ArbolCuentas::Busca(const QStandardItemModel &modelo, int idCuenta) {
    // Starts at the first root row, goes down through the children and stops at one hit.
    const QModelIndexList l =
        modelo.match(modelo.index(0, 0), RolID, idCuenta, 1, Qt::MatchExactly | Qt::MatchRecursive);
    return l.isEmpty() ? nullptr : modelo.itemFromIndex(l.first());
}
