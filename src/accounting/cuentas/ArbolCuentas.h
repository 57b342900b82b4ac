#pragma once

#include <QList>
#include <QString>

class QStandardItem;
class QStandardItemModel;
class QTreeView;

namespace qv::db {
class Connection;
}

// The account trees of the chart windows: titles at the root, their major
// accounts below and the subaccounts under those.  A title node reads its
// name, every other node its number, " - " and its name.  The tree is a model
// filled from one query in one pass (no widget per node), and each node keeps
// its account's id and level, so the windows never look an account up by the
// node's text.
class ArbolCuentas {
public:
    enum Rol { RolID = 0x0101, RolNivel = 0x0102 };

    struct Fila {
        int id = 0;
        int nivel = 0;
        QString numero;
        QString nombre;
    };

    // The fiscal chart of one company (or the base catalogue: the rows
    // registered through one company, every row with 0), in tree order:
    // title, its major accounts each followed by its subaccounts.
    static QList<Fila> LeeEmpresa(qv::db::Connection &conn, int idEmpresa);
    static QList<Fila> LeeCatalogoBase(qv::db::Connection &conn, int idEmpresa = 0);

    // Replaces the model's contents with the rows, kept in their order.  A
    // major account without a title before it, or a subaccount without a
    // major account, goes to the root rather than getting lost.
    static void Llena(QStandardItemModel &modelo, const QList<Fila> &filas);
    // Titles open, major accounts closed.
    static void AbreTitulos(QTreeView &arbol);

    static QStandardItem *Nodo(const Fila &fila);
    static QString TextoNodo(int nivel, const QString &numero, const QString &nombre);
    // The number part (trimmed text before the first "-") and the name part
    // (trimmed text after it; the whole text when there is no "-").
    static QString ParteNumero(const QString &texto);
    static QString ParteNombre(const QString &texto);
    static int IdDe(const QStandardItem *nodo);
    static int NivelDe(const QStandardItem *nodo);
    // The first node with that account id, or null.
    static QStandardItem *Busca(const QStandardItemModel &modelo, int idCuenta);
};
