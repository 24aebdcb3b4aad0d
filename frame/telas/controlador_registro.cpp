#include "controlador_registro.h"

#include "banco.h"
#include "contexto.h"
#include "erros_banco.h"
#include "leitura_sql.h"
#include "log_folha.h"
#include "mensagens.h"
#include "rotinas.h"
#include "sql_registro.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

#include <stdexcept>

namespace zorv {

QString TextoEstado(EstadoRegistro e) {
    switch (e) {
    case EstadoRegistro::Fechado: return QStringLiteral("Fechado");
    case EstadoRegistro::Consultando: return QStringLiteral("Consultando");
    case EstadoRegistro::Alterando: return QStringLiteral("Alterando");
    case EstadoRegistro::Inserindo: return QStringLiteral("Inserindo");
    }
    return QString();
}

namespace {

QVariant paraParametro(const CampoRegistro& c, const QVariant& v) {
    if (v.isNull() || !v.isValid()) return QVariant();
    if (c.tipo == TipoCampo::Decimal) {
        if (auto m = MoedaDeValor(v)) return valorParametro(*m, c.casas);
    }
    return v;
}

bool mesmoValor(const QVariant& a, const QVariant& b) {
    const bool na = a.isNull() || !a.isValid();
    const bool nb = b.isNull() || !b.isValid();
    if (na || nb) return na == nb;
    return a == b;
}

// The ":name" placeholders of a statement, outside quoted texts.
QStringList marcadores(const QString& sql) {
    QStringList r;
    static const QRegularExpression re(QStringLiteral(R"('[^']*'|"[^"]*"|:([A-Za-z_][A-Za-z0-9_$]*))"));
    auto it = re.globalMatch(sql);
    while (it.hasNext()) {
        const auto m = it.next();
        if (m.hasCaptured(1) && !r.contains(m.captured(1))) r << m.captured(1);
    }
    return r;
}

}  // namespace

ControladorRegistro::ControladorRegistro(QObject* pai) : QObject(pai) {}

ControladorRegistro::~ControladorRegistro() = default;

// ---- Set-up ---------------------------------------------------------------

void ControladorRegistro::DefineConexao(const QSqlDatabase& db) {
    db_ = db;
    temDb_ = true;
}

QSqlDatabase ControladorRegistro::conexao() const {
    if (mestre_ && !temDb_) return mestre_->conexao();
    return temDb_ ? db_ : ConexaoSql();
}

void ControladorRegistro::DefineSql(const QString& instrucao) { sql_ = instrucao; }

void ControladorRegistro::DefineParametro(const QString& nome, const QVariant& valor) {
    parametros_[nome.toUpper()] = valor;
}

QVariant ControladorRegistro::parametro(const QString& nome) const { return parametros_.value(nome.toUpper()); }

void ControladorRegistro::DefineTabela(const QString& tabela) {
    if (!identificadorValido(tabela)) throw std::invalid_argument("nome de tabela inválido: " + tabela.toStdString());
    tabela_ = tabela.toUpper();
}

void ControladorRegistro::DefineChave(const QStringList& campos) {
    chave_.clear();
    for (const QString& c : campos) chave_ << c.toUpper();
    chaveDefinida_ = true;
}

void ControladorRegistro::DefineCampo(const QString& nome, const QString& rotulo, bool obrigatorio,
                                      const QString& formato) {
    definicoes_[nome.toUpper()] = Definicao{rotulo, obrigatorio, formato};
    const int i = indiceCampo(nome);
    if (i >= 0) {
        campos_[i].rotulo = rotulo.isEmpty() ? campos_[i].nome : rotulo;
        campos_[i].obrigatorio = obrigatorio;
        campos_[i].formato = formato;
    }
}

void ControladorRegistro::DefineMensagemUnica(const QString& restricao, const QString& mensagem) {
    mensagensUnicas_[restricao.toUpper()] = mensagem;
}

void ControladorRegistro::DefineSomenteLeitura(const QString& nome) {
    somenteLeitura_.insert(nome.toUpper());
    const int i = indiceCampo(nome);
    if (i >= 0) campos_[i].gravavel = false;
}

void ControladorRegistro::DefineGerador(const QString& campo, const QString& gerador) {
    if (!identificadorValido(gerador)) throw std::invalid_argument("nome de gerador inválido: " + gerador.toStdString());
    campoGerador_ = campo.toUpper();
    gerador_ = gerador.toUpper();
    chaveMaxima_ = false;
}

void ControladorRegistro::DefineChaveMaxima(const QString& campo, const QString& condicao, const QVariantList& valores) {
    if (!identificadorValido(campo)) throw std::invalid_argument("nome de campo inválido: " + campo.toStdString());
    campoGerador_ = campo.toUpper();
    gerador_.clear();
    chaveMaxima_ = true;
    condicaoMaxima_ = condicao;
    valoresMaxima_ = valores;
}

void ControladorRegistro::AdicionaDetalhe(ControladorRegistro* detalhe, const QStringList& camposMestre,
                                          const QStringList& camposDetalhe) {
    if (!detalhe || camposMestre.size() != camposDetalhe.size())
        throw std::invalid_argument("ligação de detalhe inválida");
    detalhe->mestre_ = this;
    detalhe->camposMestre_.clear();
    detalhe->camposDetalhe_.clear();
    for (const QString& c : camposMestre) detalhe->camposMestre_ << c.toUpper();
    for (const QString& c : camposDetalhe) detalhe->camposDetalhe_ << c.toUpper();
    detalhes_ << detalhe;
}

// ---- Opening ----------------------------------------------------------------

void ControladorRegistro::mudaEstado(EstadoRegistro e) {
    if (estado_ == e) return;
    estado_ = e;
    emit estadoMudou(e);
}

bool ControladorRegistro::editando() const {
    return estado_ == EstadoRegistro::Alterando || estado_ == EstadoRegistro::Inserindo;
}

bool ControladorRegistro::mestreEditando() const { return mestre_ && mestre_->editando(); }

void ControladorRegistro::leMetadados() {
    QSet<QString> colunas;
    if (!tabela_.isEmpty()) {
        QSqlQuery q = executar(conexao(),
                               QStringLiteral("select trim(rf.rdb$field_name), f.rdb$character_length "
                                              "from rdb$relation_fields rf "
                                              "join rdb$fields f on f.rdb$field_name = rf.rdb$field_source "
                                              "where rf.rdb$relation_name = ? and f.rdb$computed_blr is null"),
                               {tabela_});
        QMap<QString, int> tamanhos;
        while (q.next()) {
            const QString nome = q.value(0).toString().trimmed();
            colunas.insert(nome);
            if (!q.value(1).isNull()) tamanhos[nome] = q.value(1).toInt();
        }
        // A text column's width in characters, whatever its character set
        // (the driver gives bytes): the save checks the typed texts by it.
        for (CampoRegistro& c : campos_)
            if (c.tipo == TipoCampo::Texto && tamanhos.value(c.nome) > 0) c.largura = tamanhos.value(c.nome);
        if (colunas.isEmpty()) throw ErroBanco(QStringLiteral("Tabela inexistente: ") + tabela_);
        if (!chaveDefinida_) {
            chave_.clear();
            QSqlQuery k = executar(conexao(),
                                   QStringLiteral("select trim(s.rdb$field_name) from rdb$relation_constraints c "
                                                  "join rdb$index_segments s on s.rdb$index_name = c.rdb$index_name "
                                                  "where c.rdb$relation_name = ? and c.rdb$constraint_type = 'PRIMARY KEY' "
                                                  "order by s.rdb$field_position"),
                                   {tabela_});
            while (k.next()) chave_ << k.value(0).toString().trimmed();
        }
    }
    for (CampoRegistro& c : campos_) c.gravavel = colunas.contains(c.nome) && !somenteLeitura_.contains(c.nome);
}

QVariant ControladorRegistro::leValor(const QSqlQuery& q, int coluna, const CampoRegistro& c) const {
    const QVariant v = q.value(coluna);
    if (v.isNull()) return QVariant();
    switch (c.tipo) {
    case TipoCampo::Decimal: {
        auto m = lerMoeda(q, coluna);
        if (!m) return QVariant();
        return QString::fromStdString(m->arredondado(c.casas, Arredondamento::MeioAcima).texto(c.casas));
    }
    case TipoCampo::Inteiro:
        return QVariant(v.toLongLong());
    case TipoCampo::Texto: {
        QString t = v.toString();
        if (c.apara) {
            int n = t.size();
            while (n > 0 && t[n - 1] == QLatin1Char(' ')) --n;
            t.truncate(n);
        }
        return t;
    }
    default:
        return v;
    }
}

bool ControladorRegistro::abreInterno(bool mostraErro) {
    linhas_.clear();
    excluidas_.clear();
    atual_ = -1;
    edicao_.clear();
    try {
        if (sql_.trimmed().isEmpty()) throw ErroBanco(QStringLiteral("Instrução SQL não definida."));
        // A detail without a saved master row has no rows to read.
        const bool semMestre = mestre_ && (!mestre_->temRegistro() || mestre_->estado() == EstadoRegistro::Inserindo);
        QSqlQuery q(conexao());
        q.setNumericalPrecisionPolicy(QSql::HighPrecision);
        q.setForwardOnly(true);
        if (!q.prepare(sql_)) throw ErroBanco(q.lastError().text(), sqlcodeDe(q.lastError()));
        for (const QString& m : marcadores(sql_)) {
            QVariant v;
            const int i = mestre_ ? camposMestre_.indexOf(m.toUpper()) : -1;
            if (i >= 0) v = semMestre ? QVariant() : paraParametro(mestre_->campo(camposMestre_[i]),
                                                                   mestre_->valor(camposMestre_[i]));
            else v = parametros_.value(m.toUpper());
            q.bindValue(QLatin1Char(':') + m, v);
        }
        if (!q.exec()) throw ErroBanco(q.lastError().text(), sqlcodeDe(q.lastError()));

        const QSqlRecord r = q.record();
        QList<CampoRegistro> campos;
        for (int i = 0; i < r.count(); ++i) {
            const QSqlField f = r.field(i);
            CampoRegistro c;
            c.nome = f.name().toUpper();
            c.tipo = TipoDoCampo(f);
            c.casas = CasasDoCampo(f);
            c.largura = LarguraDoCampo(f);
            c.apara = CampoChar(f);
            const auto d = definicoes_.find(c.nome);
            if (d != definicoes_.end()) {
                c.rotulo = d->rotulo.isEmpty() ? c.nome : d->rotulo;
                c.obrigatorio = d->obrigatorio;
                c.formato = d->formato;
            } else {
                c.rotulo = c.nome;
            }
            campos << c;
        }
        campos_ = campos;
        leMetadados();
        if (!semMestre) {
            // The screen's statement may be a procedure: its row is read once.
            LeitorLinhas leitor(q, sql_);
            while (leitor.proxima()) {
                Linha l;
                for (int i = 0; i < campos_.size(); ++i) l.valores << leValor(q, i, campos_[i]);
                l.originais = l.valores;
                linhas_.push_back(std::move(l));
            }
        }
        q.finish();
    } catch (const ErroBanco& e) {
        linhas_.clear();
        mudaEstado(EstadoRegistro::Fechado);
        if (mostraErro) MostraErro(e.mensagem());
        emit registroMudou();
        for (ControladorRegistro* d : detalhes_) d->Fechar();
        return false;
    }
    atual_ = linhas_.empty() ? -1 : 0;
    mudaEstado(EstadoRegistro::Consultando);
    emit registroMudou();
    abreDetalhes();
    return true;
}

bool ControladorRegistro::Abrir() {
    vAlterado = false;
    return abreInterno(true);
}

bool ControladorRegistro::Reabrir() {
    QVariantMap chave;
    if (estado_ == EstadoRegistro::Consultando && temRegistro())
        for (const QString& k : chave_) chave[k] = valor(k);
    if (editando()) CancelaEdicao();
    if (!abreInterno(true)) return false;
    if (!chave.isEmpty()) Localiza(chave);
    return true;
}

void ControladorRegistro::Fechar() {
    edicao_.clear();
    linhas_.clear();
    atual_ = -1;
    for (ControladorRegistro* d : detalhes_) d->Fechar();
    mudaEstado(EstadoRegistro::Fechado);
    emit registroMudou();
}

void ControladorRegistro::abreDetalhes() {
    for (ControladorRegistro* d : detalhes_) d->abreInterno(true);
}

// ---- Fields and rows ----------------------------------------------------------

int ControladorRegistro::indiceCampo(const QString& nome) const {
    const QString n = nome.toUpper();
    for (int i = 0; i < campos_.size(); ++i)
        if (campos_[i].nome == n) return i;
    return -1;
}

int ControladorRegistro::indiceOuErro(const QString& nome) const {
    const int i = indiceCampo(nome);
    if (i < 0) throw std::out_of_range("campo inexistente: " + nome.toStdString());
    return i;
}

const CampoRegistro& ControladorRegistro::campo(const QString& nome) const { return campos_[indiceOuErro(nome)]; }

bool ControladorRegistro::temRegistro() const {
    if (editando()) return true;
    return estado_ == EstadoRegistro::Consultando && atual_ >= 0 && atual_ < quantidade();
}

bool ControladorRegistro::IrPara(int linha) {
    if (estado_ != EstadoRegistro::Consultando || linha < 0 || linha >= quantidade()) return false;
    if (linha != atual_) {
        atual_ = linha;
        emit registroMudou();
        abreDetalhes();
    }
    return true;
}

bool ControladorRegistro::Localiza(const QVariantMap& valores) {
    if (estado_ != EstadoRegistro::Consultando) return false;
    QList<QPair<int, QVariant>> procura;
    for (auto it = valores.begin(); it != valores.end(); ++it) {
        const int i = indiceCampo(it.key());
        if (i < 0) return false;
        procura << qMakePair(i, converte(campos_[i], it.value()));
    }
    for (int l = 0; l < quantidade(); ++l) {
        bool igual = true;
        for (const auto& p : procura)
            if (!mesmoValor(linhas_[l].valores[p.first], p.second)) { igual = false; break; }
        if (igual) return IrPara(l);
    }
    return false;
}

QVariant ControladorRegistro::valor(const QString& nome) const {
    const int i = indiceOuErro(nome);
    if (editando()) return edicao_.value(i);
    if (!temRegistro()) return QVariant();
    return linhas_[atual_].valores[i];
}

QVariant ControladorRegistro::valorNaLinha(int linha, const QString& nome) const {
    const int i = indiceOuErro(nome);
    if (linha < 0 || linha >= quantidade()) return QVariant();
    if (linha == atual_ && estado_ == EstadoRegistro::Alterando) return edicao_.value(i);
    return linhas_[linha].valores[i];
}

std::optional<Moeda> ControladorRegistro::moeda(const QString& nome) const { return MoedaDeValor(valor(nome)); }

QString ControladorRegistro::texto(const QString& nome) const {
    const CampoRegistro& c = campo(nome);
    return TextoExibicao(c.tipo, valor(nome), c.formato, c.casas);
}

QString ControladorRegistro::textoNaLinha(int linha, const QString& nome) const {
    const CampoRegistro& c = campo(nome);
    return TextoExibicao(c.tipo, valorNaLinha(linha, nome), c.formato, c.casas);
}

QVariant ControladorRegistro::converte(const CampoRegistro& c, const QVariant& v) const {
    if (v.isNull() || !v.isValid()) return QVariant();
    switch (c.tipo) {
    case TipoCampo::Texto:
        return v.toString();
    case TipoCampo::Inteiro: {
        bool ok = false;
        const qlonglong n = v.toLongLong(&ok);
        if (!ok) {
            const auto m = MoedaDeValor(v);
            if (m && m->arredondado(0, Arredondamento::Truncar) == *m) return QVariant(qlonglong(m->bruto() / Moeda::kUnidade));
            throw std::invalid_argument("valor inteiro inválido para " + c.nome.toStdString());
        }
        return QVariant(n);
    }
    case TipoCampo::Decimal: {
        const auto m = MoedaDeValor(v);
        if (!m) throw std::invalid_argument("valor decimal inválido para " + c.nome.toStdString());
        return QString::fromStdString(m->arredondado(c.casas, Arredondamento::MeioAcima).texto(c.casas));
    }
    case TipoCampo::Data: {
        if (v.typeId() == QMetaType::QDate) return v;
        if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
        QDate d = QDate::fromString(v.toString(), QStringLiteral("dd/MM/yyyy"));
        if (!d.isValid()) d = QDate::fromString(v.toString(), Qt::ISODate);
        if (!d.isValid()) throw std::invalid_argument("data inválida para " + c.nome.toStdString());
        return d;
    }
    default:
        return v;
    }
}

void ControladorRegistro::DefineValor(const QString& nome, const QVariant& v) {
    if (!editando()) throw std::logic_error("o registro não está em edição: " + nome.toStdString());
    const int i = indiceOuErro(nome);
    const QVariant novo = converte(campos_[i], v);
    if (mesmoValor(edicao_[i], novo)) return;
    edicao_[i] = novo;
    emit valorMudou(campos_[i].nome);
}

void ControladorRegistro::DefineMoeda(const QString& nome, Moeda v) {
    DefineValor(nome, QString::fromStdString(v.texto(Moeda::kCasas)));
}

bool ControladorRegistro::DefineTexto(const QString& nome, const QString& texto) {
    const CampoRegistro& c = campo(nome);
    const auto v = ValorDeTexto(c.tipo, texto, c.tipo == TipoCampo::Decimal ? c.casas : 2);
    if (!v) return false;
    DefineValor(nome, *v);
    return true;
}

// ---- Dataset operations ---------------------------------------------------------

bool ControladorRegistro::Insere() {
    if (restringeInclusao && !vIncluir) return false;
    if (estado_ != EstadoRegistro::Consultando) return false;
    if (mestre_ && !mestre_->temRegistro()) return false;
    linhaAntesInsercao_ = atual_;
    edicao_.clear();
    for (int i = 0; i < campos_.size(); ++i) edicao_ << QVariant();
    mudaEstado(EstadoRegistro::Inserindo);
    if (aoNovoRegistro) aoNovoRegistro();
    emit registroMudou();
    abreDetalhes();
    return true;
}

bool ControladorRegistro::Edita() {
    if (editando()) return true;
    if (estado_ != EstadoRegistro::Consultando || !temRegistro()) return false;
    edicao_ = linhas_[atual_].valores;
    mudaEstado(EstadoRegistro::Alterando);
    return true;
}

void ControladorRegistro::CancelaEdicao() {
    if (!editando()) return;
    for (ControladorRegistro* d : detalhes_) d->CancelaEdicao();
    if (estado_ == EstadoRegistro::Inserindo) atual_ = linhaAntesInsercao_;
    edicao_.clear();
    mudaEstado(EstadoRegistro::Consultando);
    emit registroMudou();
    // Detail rows posted for this record are dropped with it.
    abreDetalhes();
}

QVariantMap ControladorRegistro::valoresMestre() const {
    QVariantMap r;
    for (const CampoRegistro& c : campos_) r[c.nome] = valor(c.nome);
    return r;
}

void ControladorRegistro::gravaLinha(QSqlDatabase db, Linha& l) {
    if (tabela_.isEmpty()) throw ErroBanco(QStringLiteral("Tabela de gravação não definida."));
    if (l.situacao == Situacao::Nova) {
        if (!campoGerador_.isEmpty()) {
            const int g = indiceCampo(campoGerador_);
            if (g >= 0) {
                const QVariant& atual = l.valores[g];
                if (atual.isNull() || !atual.isValid() || atual.toLongLong() == 0) {
                    if (chaveMaxima_) {
                        QSqlQuery q = executar(db, SqlChaveMaxima(tabela_, campoGerador_, condicaoMaxima_),
                                               valoresMaxima_);
                        if (!q.next()) throw ErroBanco(QStringLiteral("Chave sem valor: ") + campoGerador_);
                        l.valores[g] = QVariant(q.value(0).toLongLong());
                    } else {
                        l.valores[g] = QVariant(static_cast<qlonglong>(GeraCodigo(db, gerador_)));
                    }
                }
            }
        }
        QStringList colunas;
        QVariantList valores;
        for (int i = 0; i < campos_.size(); ++i) {
            const CampoRegistro& c = campos_[i];
            if (!c.gravavel || l.valores[i].isNull() || !l.valores[i].isValid()) continue;
            colunas << c.nome;
            valores << paraParametro(c, l.valores[i]);
        }
        executar(db, SqlInsercao(tabela_, colunas), valores);
        return;
    }
    if (l.situacao != Situacao::Modificada) return;
    if (chave_.isEmpty()) throw ErroBanco(QStringLiteral("Tabela sem chave: ") + tabela_);
    QStringList alteradas;
    QVariantList valores;
    for (int i = 0; i < campos_.size(); ++i) {
        const CampoRegistro& c = campos_[i];
        if (!c.gravavel || mesmoValor(l.valores[i], l.originais[i])) continue;
        alteradas << c.nome;
        valores << paraParametro(c, l.valores[i]);
    }
    if (alteradas.isEmpty()) return;
    for (const QString& k : chave_) valores << paraParametro(campos_[indiceOuErro(k)], l.originais[indiceOuErro(k)]);
    // The row is saved only while the columns being changed still hold what
    // this screen read: another desktop's change in between is not lost.
    // Columns without an exact comparison (floating point, binary) are left
    // out of the check.
    QStringList conferidas;
    for (const QString& nome : alteradas) {
        const int i = indiceOuErro(nome);
        const CampoRegistro& c = campos_[i];
        if (c.tipo == TipoCampo::Outro || (c.tipo == TipoCampo::Decimal && c.casas == 0)) continue;
        conferidas << nome;
        valores << paraParametro(c, l.originais[i]);
    }
    QSqlQuery q = executar(db, SqlAtualizacaoConferida(tabela_, alteradas, chave_, conferidas), valores);
    if (q.numRowsAffected() == 0) {
        QVariantList chave;
        for (const QString& k : chave_) chave << paraParametro(campos_[indiceOuErro(k)], l.originais[indiceOuErro(k)]);
        QSqlQuery existe = executar(db, QStringLiteral("select 1 from %1 where %2").arg(NomeCitado(tabela_), CondicaoChave(chave_)), chave);
        if (existe.next()) throw ErroAlteradoPorOutro();
        throw ErroBanco(QStringLiteral("O registro não foi encontrado: foi excluído ou alterado por outro usuário."));
    }
}

void ControladorRegistro::excluiLinha(QSqlDatabase db, const Linha& l) {
    if (tabela_.isEmpty()) throw ErroBanco(QStringLiteral("Tabela de gravação não definida."));
    if (chave_.isEmpty()) throw ErroBanco(QStringLiteral("Tabela sem chave: ") + tabela_);
    QVariantList valores;
    for (const QString& k : chave_) valores << paraParametro(campos_[indiceOuErro(k)], l.originais[indiceOuErro(k)]);
    QSqlQuery q = executar(db, SqlExclusao(tabela_, chave_), valores);
    if (q.numRowsAffected() == 0)
        throw ErroBanco(QStringLiteral("O registro não foi encontrado: foi excluído ou alterado por outro usuário."));
}

void ControladorRegistro::atualizaDoBanco(QSqlDatabase db, Linha& l) {
    if (chave_.isEmpty()) return;
    QStringList colunas;
    QList<int> indices;
    for (int i = 0; i < campos_.size(); ++i)
        if (campos_[i].gravavel) {
            colunas << campos_[i].nome;
            indices << i;
        }
    if (colunas.isEmpty()) return;
    QVariantList valores;
    for (const QString& k : chave_) valores << paraParametro(campos_[indiceOuErro(k)], l.valores[indiceOuErro(k)]);
    QSqlQuery q = executar(db, SqlReleitura(tabela_, colunas, chave_), valores);
    if (!q.next()) return;
    for (int j = 0; j < indices.size(); ++j) l.valores[indices[j]] = leValor(q, j, campos_[indices[j]]);
}

void ControladorRegistro::aplicaPendentes(QSqlDatabase db, const QVariantMap& mestreValores) {
    // Deletes first, so a row typed again with a deleted row's unique values
    // takes its place.
    for (const Linha& l : excluidas_) excluiLinha(db, l);
    for (Linha& l : linhas_) {
        if (l.situacao == Situacao::Gravada) continue;
        for (int j = 0; j < camposDetalhe_.size(); ++j) {
            const int i = indiceOuErro(camposDetalhe_[j]);
            l.valores[i] = converte(campos_[i], mestreValores.value(camposMestre_[j]));
        }
        gravaLinha(db, l);
        atualizaDoBanco(db, l);
    }
}

void ControladorRegistro::tratarErro(const ErroBanco& e) {
    if (e.sqlcode() == -803) {
        const auto propria = mensagensUnicas_.find(RestricaoViolada(e.mensagem()).toUpper());
        if (propria != mensagensUnicas_.end())
            MostraAtencao(*propria);
        else
            Mensagem(IconeMensagem::Informacao, kTituloAplicacao, QStringLiteral("Cadastro duplicado !"));
    } else
        MostraErroBanco(e);
}

bool ControladorRegistro::aplicaEdicao() {
    Linha l;
    if (estado_ == EstadoRegistro::Inserindo) {
        l.valores = edicao_;
        l.situacao = Situacao::Nova;
        // A detail row saved on its own takes the link from its master.
        if (mestre_) {
            for (int j = 0; j < camposDetalhe_.size(); ++j) {
                const int i = indiceOuErro(camposDetalhe_[j]);
                l.valores[i] = converte(campos_[i], mestre_->valor(camposMestre_[j]));
            }
        }
    } else {
        l = linhas_[atual_];
        l.valores = edicao_;
        if (l.situacao == Situacao::Gravada) l.situacao = Situacao::Modificada;
    }
    // The details write copies of their rows; the copies replace the rows
    // only once the transaction is committed.
    std::vector<std::vector<Linha>> copias;
    for (ControladorRegistro* d : detalhes_) copias.push_back(d->linhas_);
    try {
        emTransacao(conexao(), [&] {
            gravaLinha(conexao(), l);
            atualizaDoBanco(conexao(), l);
            QVariantMap mv;
            for (int i = 0; i < campos_.size(); ++i) mv[campos_[i].nome] = l.valores[i];
            for (ControladorRegistro* d : detalhes_) d->aplicaPendentes(conexao(), mv);
            if (naTransacaoDeGravar) naTransacaoDeGravar(conexao(), mv);
        });
    } catch (const ErroAlteradoPorOutro& e) {
        for (int i = 0; i < detalhes_.size(); ++i) detalhes_[i]->linhas_ = copias[size_t(i)];
        if (estado_ == EstadoRegistro::Alterando) recarregaMantendoDigitado(l);
        MostraAtencao(e.mensagem());
        return false;
    } catch (const ErroBanco& e) {
        for (int i = 0; i < detalhes_.size(); ++i) detalhes_[i]->linhas_ = copias[size_t(i)];
        tratarErro(e);
        return false;
    }
    l.originais = l.valores;
    l.situacao = Situacao::Gravada;
    if (estado_ == EstadoRegistro::Inserindo) {
        linhas_.push_back(l);
        atual_ = quantidade() - 1;
    } else {
        linhas_[atual_] = l;
    }
    for (ControladorRegistro* d : detalhes_) {
        for (Linha& dl : d->linhas_) {
            dl.originais = dl.valores;
            dl.situacao = Situacao::Gravada;
        }
        d->excluidas_.clear();
    }
    edicao_.clear();
    return true;
}

// After another desktop changed the record: the row as the database holds
// it now becomes what this screen read, and the edit keeps what the clerk
// typed over the columns he changed; the rest shows the other user's values.
void ControladorRegistro::recarregaMantendoDigitado(const Linha& tentada) {
    Linha& l = linhas_[atual_];
    Linha banco = l;
    banco.valores = l.originais;
    try {
        atualizaDoBanco(conexao(), banco);
    } catch (const ErroBanco& e) {
        qCWarning(lcFolha).noquote() << "Releitura do registro:" << e.mensagem();
        return;
    }
    l.valores = banco.valores;
    l.originais = banco.valores;
    l.situacao = Situacao::Gravada;
    for (int i = 0; i < campos_.size(); ++i) {
        if (!mesmoValor(tentada.valores[i], tentada.originais[i])) continue;  // typed by the clerk
        edicao_[i] = banco.valores[i];
    }
    emit registroMudou();
}

namespace {

// Every text of the edit fits its column (in characters); else the first
// that does not is named in an "Atenção" box and its editor asked the focus,
// before the database is reached.
bool textosCabem(ControladorRegistro& r, const QList<CampoRegistro>& campos, const QVariantList& edicao) {
    for (int i = 0; i < campos.size(); ++i) {
        const CampoRegistro& c = campos[i];
        if (!c.gravavel || c.tipo != TipoCampo::Texto || c.largura <= 0) continue;
        // The engine ignores trailing blanks that do not fit.
        const QString t = edicao.value(i).toString();
        int n = int(t.size());
        while (n > 0 && t[n - 1] == QLatin1Char(' ')) --n;
        if (n <= c.largura) continue;
        // The field's tab and the field first: the box shows over it.
        r.PedeFoco(c.nome);
        MostraAtencao(TextoAcimaDoLimite(c.rotulo, c.largura, n));
        return false;
    }
    return true;
}

// Every e-mail address of the edit (a text column named ...EMAIL) is an
// address; else the first that is not is named in an "Atenção" box and its
// editor asked the focus.
bool emailsValidos(ControladorRegistro& r, const QList<CampoRegistro>& campos, const QVariantList& edicao) {
    for (int i = 0; i < campos.size(); ++i) {
        const CampoRegistro& c = campos[i];
        if (!c.gravavel || c.tipo != TipoCampo::Texto || !c.nome.endsWith(QLatin1String("EMAIL"))) continue;
        const QString t = edicao.value(i).toString().trimmed();
        if (t.isEmpty() || EnderecoEmailValido(t)) continue;
        r.PedeFoco(c.nome);
        MostraAtencao(TextoEmailInvalido(c.rotulo.isEmpty() ? c.nome : c.rotulo, t));
        return false;
    }
    return true;
}

}  // namespace

bool ControladorRegistro::Posta() {
    if (!editando()) return false;
    for (ControladorRegistro* d : detalhes_)
        if (d->editando() && (!d->VerificaCamposBranco() || !d->Posta())) return false;
    try {
        if (antesDeGravar && !antesDeGravar()) return false;
    } catch (const ErroBanco& e) {
        tratarErro(e);
        return false;
    }
    if (!textosCabem(*this, campos_, edicao_) || !emailsValidos(*this, campos_, edicao_)) return false;
    vAlterado = true;
    if (mestre_) mestre_->vAlterado = true;

    if (mestreEditando()) {
        // Kept with the master's record, written by the master's save.
        if (estado_ == EstadoRegistro::Inserindo) {
            Linha l;
            l.valores = edicao_;
            l.originais = edicao_;
            l.situacao = Situacao::Nova;
            linhas_.push_back(l);
            atual_ = quantidade() - 1;
        } else {
            Linha& l = linhas_[atual_];
            l.valores = edicao_;
            if (l.situacao == Situacao::Gravada) l.situacao = Situacao::Modificada;
        }
        edicao_.clear();
        mudaEstado(EstadoRegistro::Consultando);
        emit registroMudou();
        return true;
    }

    if (!aplicaEdicao()) return false;
    mudaEstado(EstadoRegistro::Consultando);
    emit registroMudou();
    for (ControladorRegistro* d : detalhes_) emit d->registroMudou();
    if (aposGravar) aposGravar();
    emit focoEmIncluir();
    return true;
}


bool ControladorRegistro::Exclui() {
    if (estado_ != EstadoRegistro::Consultando || !temRegistro()) return false;
    const Linha l = linhas_[atual_];
    try {
        if (antesDeExcluir && !antesDeExcluir()) return false;
    } catch (const ErroBanco& e) {
        tratarErro(e);
        return false;
    }
    if (mestreEditando() && detalhes_.isEmpty()) {
        // A row of a detail set whose master is in edit goes with the
        // master's save (or comes back with its cancel), as its new and
        // changed rows do. Rows with details of their own are deleted at once.
        if (l.situacao != Situacao::Nova) excluidas_.push_back(l);
        mestre_->vAlterado = true;
    } else if (l.situacao != Situacao::Nova) {
        try {
            emTransacao(conexao(), [&] {
                for (ControladorRegistro* d : detalhes_)
                    for (const Linha& dl : d->linhas_)
                        if (dl.situacao != Situacao::Nova) d->excluiLinha(conexao(), dl);
                excluiLinha(conexao(), l);
            });
        } catch (const ErroBanco& e) {
            tratarErro(e);
            return false;
        }
    }
    linhas_.erase(linhas_.begin() + atual_);
    if (atual_ >= quantidade()) atual_ = quantidade() - 1;
    emit registroMudou();
    abreDetalhes();
    return true;
}

// ---- Button handlers ------------------------------------------------------------

bool ControladorRegistro::Incluir() {
    vIncluir = true;
    bool ok = false;
    try {
        ok = Insere();
    } catch (...) {
        vIncluir = false;
        throw;
    }
    vIncluir = false;
    if (ok) emit focoNoPrimeiroControle();
    return ok;
}

bool ControladorRegistro::Alterar() {
    if (editando()) return false;
    if (!temRegistro()) {
        MostraInformacao(QStringLiteral("Selecione antes o registro a ser alterado"));
        return false;
    }
    if (!Edita()) return false;
    emit focoNoPrimeiroControle();
    return true;
}

bool ControladorRegistro::Gravar() {
    if (!editando()) return false;
    if (!VerificaCamposBranco()) return false;
    return Posta();
}

bool ControladorRegistro::Cancelar() {
    if (!editando()) return false;
    const QString pergunta = estado_ == EstadoRegistro::Alterando ? QStringLiteral("Cancela a alteração dos dados?")
                                                                  : QStringLiteral("Cancela a inclusão dos dados?");
    if (!Confirma(pergunta, false)) return false;
    CancelaEdicao();
    emit focoEmIncluir();
    return true;
}

bool ControladorRegistro::Excluir() {
    if (editando()) return false;
    if (!temRegistro()) {
        MostraInformacao(QStringLiteral("Selecione antes o registro a ser excluído"));
        return false;
    }
    if (!mensageiro().pergunta(QStringLiteral("Atenção"), QStringLiteral("Deseja realmente excluir este registro?"), false))
        return false;
    return Exclui();
}

bool ControladorRegistro::VerificaCamposBranco() {
    QString faltam;
    for (const CampoRegistro& c : campos_) {
        if (!c.obrigatorio) continue;
        const QVariant v = valor(c.nome);
        if (v.isNull() || !v.isValid() || TextoExibicao(c.tipo, v, c.formato, c.casas).isEmpty())
            faltam += c.rotulo + QLatin1Char('\r');
    }
    if (faltam.isEmpty()) return true;
    MostraAtencao(QStringLiteral("O preenchimento dos seguintes campos é obrigatório:\r\r") + faltam);
    return false;
}

ControladorRegistro::Botoes ControladorRegistro::botoes() const {
    const bool consulta = !editando();
    return Botoes{consulta, consulta, !consulta, !consulta, consulta, consulta, consulta, consulta};
}

}  // namespace zorv
