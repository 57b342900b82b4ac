/*
 * Keeps a combo box's rows as one string list plus, once some row needs it, a map of other roles
 * per row, and serves them to Qt as a flat list model. The two containers move in step: otros_ is
 * either empty or exactly as long as textos_, and each edit restores that before the views are
 * told. de() puts such a model in place of the combo box's own, and ponTextos and agregaTextos
 * fill it in bulk. Replaced texts pass to sueltaAparte, which frees long lists on a background
 * thread, at once or when the calling thread's last SueltaAlTerminar ends.
 */
#include "platform/ui/ModeloLista.h"

#include "platform/ui/AnchoDeTexto.h"

#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QThreadPool>

#include <algorithm>
#include <numeric>
#include <utility>

namespace qv::ui {

namespace {

bool esTexto(int role) {
    return role == Qt::DisplayRole || role == Qt::EditRole;
}

}  // namespace

namespace {

// One thread, the frees one after another: they never crowd the fills.  The
// pool lives as long as the program (the last frees may be left to the end
// of the process).
QThreadPool &hiloDeSueltas() {
    static QThreadPool *const hilo = [] {
        auto *p = new QThreadPool;
        p->setMaxThreadCount(1);
        return p;
    }();
    return *hilo;
}

// The lists held while a SueltaAlTerminar lives on this thread.
thread_local int esperando = 0;
// One per thread, like the counter, so neither needs a lock.
thread_local std::vector<QStringList> pendientes;

}  // namespace

void sueltaAparte(QStringList &&textos) {
    // Below this the free is quicker than the hand-over.
    constexpr qsizetype kLarga = 10000;
    // A list of 9,999 texts is dropped right here; one of 10,000 goes on to wait or to the pool.
    if (textos.size() < kLarga) {
        textos = QStringList();
        return;
    }
    if (esperando > 0) {
        pendientes.push_back(std::move(textos));
        textos = QStringList();
        return;
    }
    // The task owns the list and empties it itself, so this side's hold on the texts is let go on
    // the pool's thread.
    hiloDeSueltas().start([l = std::move(textos)]() mutable { l = QStringList(); });
}

SueltaAlTerminar::SueltaAlTerminar() {
    ++esperando;
}

SueltaAlTerminar::~SueltaAlTerminar() {
    // With two alive, the inner one takes the count from 2 to 1 and leaves the lists waiting; the
    // outer one takes it to 0 and sends them all in one task. The exchange leaves this thread's
    // list empty for the next round.
    if (--esperando > 0 || pendientes.empty()) return;
    hiloDeSueltas().start([l = std::exchange(pendientes, {})]() mutable { l.clear(); });
}

ModeloLista::ModeloLista(QObject *parent) : QAbstractListModel(parent) {}

// data, setData and itemData index otros_ without a bounds check, so this one test against textos_
// has to cover both containers; it does because a non-empty otros_ has the same length.
bool ModeloLista::valida(const QModelIndex &index) const {
    return index.isValid() && !index.parent().isValid() && index.column() == 0 && index.row() >= 0 &&
           index.row() < textos_.size();
}

void ModeloLista::conOtros() {
    if (otros_.size() != size_t(textos_.size())) otros_.resize(size_t(textos_.size()));
}

int ModeloLista::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(textos_.size());
}

QVariant ModeloLista::data(const QModelIndex &index, int role) const {
    if (!valida(index)) return {};
    if (esTexto(role)) return textos_.at(index.row());
    if (otros_.empty()) return {};
    return otros_[size_t(index.row())].value(role);
}

bool ModeloLista::setData(const QModelIndex &index, const QVariant &value, int role) {
    if (!valida(index)) return false;
    const int fila = index.row();
    if (esTexto(role)) {
        textos_[fila] = value.toString();
    } else {
        // Clearing a role when no row has extra data succeeds without a signal, and without giving
        // every row a map.
        if (!value.isValid() && otros_.empty()) return true;
        conOtros();
        if (value.isValid())
            otros_[size_t(fila)].insert(role, value);
        else
            otros_[size_t(fila)].remove(role);
    }
    // Display and edit text are one string here, so a change to either is announced for both.
    emit dataChanged(index, index, esTexto(role) ? QList<int>{Qt::DisplayRole, Qt::EditRole} : QList<int>{role});
    return true;
}

QMap<int, QVariant> ModeloLista::itemData(const QModelIndex &index) const {
    if (!valida(index)) return {};
    QMap<int, QVariant> roles = otros_.empty() ? QMap<int, QVariant>() : otros_[size_t(index.row())];
    roles.insert(Qt::DisplayRole, textos_.at(index.row()));
    return roles;
}

Qt::ItemFlags ModeloLista::flags(const QModelIndex &index) const {
    if (!valida(index)) return Qt::NoItemFlags;
    // Without Qt::ItemIsEditable the views offer no editing of a row, though code can still change
    // one through setData.
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}

bool ModeloLista::insertRows(int row, int count, const QModelIndex &parent) {
    if (parent.isValid() || count <= 0 || row < 0 || row > textos_.size()) return false;
    beginInsertRows(parent, row, row + count - 1);
    textos_.insert(row, count, QString());
    // An empty otros_ may stay empty, since new rows carry no data. A filled one must open the
    // same gap, or the rows below would show their neighbours' values.
    if (!otros_.empty()) otros_.insert(otros_.begin() + row, size_t(count), QMap<int, QVariant>());
    endInsertRows();
    return true;
}

bool ModeloLista::removeRows(int row, int count, const QModelIndex &parent) {
    // With 5 rows, removing 2 from row 3 passes; removing 3 is refused whole, not cut short.
    if (parent.isValid() || count <= 0 || row < 0 || row + count > textos_.size()) return false;
    beginRemoveRows(parent, row, row + count - 1);
    textos_.remove(row, count);
    if (!otros_.empty()) otros_.erase(otros_.begin() + row, otros_.begin() + row + count);
    endRemoveRows();
    return true;
}

void ModeloLista::sort(int column, Qt::SortOrder order) {
    if (column != 0 || textos_.size() < 2) return;
    const int n = int(textos_.size());
    std::vector<int> orden(static_cast<size_t>(n));
    std::iota(orden.begin(), orden.end(), 0);
    // Row numbers are sorted, not the texts, so the same order can be applied to both containers.
    // Equal texts compare false in both directions, which lets the stable sort keep their order
    // when descending too.
    std::stable_sort(orden.begin(), orden.end(), [&](int a, int b) {
        const int c = textos_.at(a).compare(textos_.at(b));
        return order == Qt::AscendingOrder ? c < 0 : c > 0;
    });
    // Views may create persistent indexes in answer to this signal, so it goes out before any row
    // moves and the persistent list is read after it.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> lugar(static_cast<size_t>(n));
    QStringList textos;
    textos.reserve(n);
    std::vector<QMap<int, QVariant>> otros;
    otros.reserve(otros_.size());
    for (int i = 0; i < n; ++i) {
        const int origen = orden[size_t(i)];
        // orden leads from new row to old, lugar from old to new. For C, A, B ascending, orden is
        // 1, 2, 0 and lugar is 2, 0, 1, so a persistent index on C moves from row 0 to row 2.
        lugar[size_t(origen)] = i;
        textos.append(std::move(textos_[origen]));
        if (!otros_.empty()) otros.push_back(std::move(otros_[size_t(origen)]));
    }
    textos_ = std::move(textos);
    otros_ = std::move(otros);
    const QModelIndexList antes = persistentIndexList();
    QModelIndexList despues;
    despues.reserve(antes.size());
    for (const QModelIndex &i : antes) despues.append(index(lugar[size_t(i.row())], 0));
    changePersistentIndexList(antes, despues);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

QString ModeloLista::texto(int fila) const {
    return fila >= 0 && fila < textos_.size() ? textos_.at(fila) : QString();
}

int ModeloLista::busca(const QString &texto) const {
    return int(textos_.indexOf(texto));
}

void ModeloLista::ponTextos(QStringList &&textos) {
    beginResetModel();
    // The old texts are held until the reset has ended and only then given away, so the views
    // refresh without waiting for the free.
    QStringList antes = std::exchange(textos_, std::move(textos));
    otros_.clear();
    endResetModel();
    sueltaAparte(std::move(antes));
}

void ModeloLista::agregaTextos(QStringList &&textos) {
    if (textos.isEmpty()) return;
    const int desde = int(textos_.size());
    // The last row is inclusive: 3 rows plus 2 new ones announce rows 3 to 4. An empty list would
    // announce a range that ends before it starts, hence the early return.
    beginInsertRows({}, desde, desde + int(textos.size()) - 1);
    if (textos_.isEmpty())
        textos_ = std::move(textos);
    else
        textos_.append(std::move(textos));
    // Views may read the new rows as soon as the insert ends, so the maps must reach the new
    // length first.
    if (!otros_.empty()) conOtros();
    endInsertRows();
}

ModeloLista *ModeloLista::de(QComboBox *combo) {
    if (!combo) return nullptr;
    if (auto *m = qobject_cast<ModeloLista *>(combo->model())) return m;
    // Only the combo box's own flat list is taken over: a model the window
    // set keeps serving it.
    auto *propio = qobject_cast<QStandardItemModel *>(combo->model());
    if (!propio || propio->parent() != combo || combo->rootModelIndex().isValid() || combo->modelColumn() != 0 ||
        propio->columnCount() > 1)
        return nullptr;
    // Up to the creation of the new model the items are only copied, so giving up at a disabled
    // row leaves the combo box as it was.
    const int n = propio->rowCount();
    QStringList textos;
    textos.reserve(n);
    std::vector<QMap<int, QVariant>> otros;
    const Qt::ItemFlags comunes = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    for (int i = 0; i < n; ++i) {
        const QStandardItem *item = propio->item(i);
        // A row the window disabled or made unselectable keeps its model.
        if (item && (item->flags() & comunes) != comunes) return nullptr;
        QMap<int, QVariant> roles = propio->itemData(propio->index(i, 0));
        textos.append(roles.take(Qt::DisplayRole).toString());
        roles.remove(Qt::EditRole);
        if (!roles.isEmpty()) {
            // The first row with data sizes the vector for all rows; later calls change nothing.
            // With 5 rows and a value only on row 3, the other four maps stay empty.
            otros.resize(size_t(n));
            otros[size_t(i)] = std::move(roles);
        }
    }
    auto *m = new ModeloLista(combo);
    m->textos_ = std::move(textos);
    m->otros_ = std::move(otros);

    // Changing the model disturbs the chosen entry and the edited text, so both are read now and
    // put back afterwards.
    const int elegido = combo->currentIndex();
    const QString editado = combo->isEditable() ? combo->currentText() : QString();
    QCompleter *completer = combo->completer();
    QPointer<QAbstractItemModel> delCompleter = completer ? completer->model() : nullptr;
    QPointer<QStandardItemModel> viejo = propio;
    {
        // Blocked so that the window's handlers do not take the swap for a choice by the user.
        const QSignalBlocker bloqueo(combo);
        combo->setModel(m);
        combo->setCurrentIndex(elegido < n ? elegido : -1);
        if (combo->isEditable() && combo->currentText() != editado) combo->setEditText(editado);
    }
    // The width the window keeps for its longest item follows the new model.
    if (anchoDeListaSeguido(combo)) sigueAnchoDeLista(combo);
    // A completer over the combo box's items follows them to the new model;
    // one over a list of its own keeps that list.
    if (completer) {
        QAbstractItemModel *antes = viejo.data();
        // If the swap has already deleted the old model, both guarded pointers read null and still
        // match, so the completer gets the new model.
        QAbstractItemModel *debe = delCompleter.data() == antes ? m : delCompleter.data();
        if (debe && completer->model() != debe) completer->setModel(debe);
    }
    delete viejo.data();
    return m;
}

}  // namespace qv::ui
