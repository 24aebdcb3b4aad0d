#include "qualificacao_cadastral.h"

#include "banco.h"
#include "conjunto.h"
#include "mensagens.h"
#include "pastas.h"
#include "relatorios.h"
#include "rotinas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QSqlQuery>
#include <QStringDecoder>

#include <algorithm>
#include <utility>

namespace zorv {

namespace {

const QString kFimLinha = QStringLiteral("\r\n");
const QString kMarcaRetorno = QStringLiteral("D.CNS.CPF.002");

// The CPF or NIS field of the files: the digits, zero-filled to 11.
QString Campo11(const QString& texto) { return FormataCampo(SoNumeros(texto), false, 11, QLatin1Char('0')); }

// The request file is marked UTF-8 and read by the government as such:
// after the accents are gone, whatever is still outside printable ASCII
// (a letter SemAcentos does not map, a symbol) becomes "?".
QString SoAsciiImprimivel(const QString& texto) {
    QString r = texto;
    for (QChar& c : r)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E) c = QLatin1Char('?');
    return r;
}

QString NomePedido(const QString& nome) { return SoAsciiImprimivel(SemAcentos(nome)).toUpper().left(70); }

// The result file as the government writes it: UTF-8 (with or without the
// signature), else the Windows code page of older files.
QString Decodifica(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString texto = utf8(bytes);
    if (!utf8.hasError()) return texto;
    QStringDecoder ansi("windows-1252");
    return ansi.isValid() ? ansi(bytes) : QString::fromLatin1(bytes);
}

}  // namespace

bool QualificacaoCadastral::Funcionario::algumInvalido() const {
    return retNome == kInvalido || retCpf == kInvalido || retNis == kInvalido || retDn == kInvalido;
}

bool QualificacaoCadastral::Funcionario::todosValidos() const {
    return retNome == kValido && retCpf == kValido && retNis == kValido && retDn == kValido;
}

QualificacaoCadastral::QualificacaoCadastral(QSqlDatabase db, QDate movimento)
    : db_(std::move(db)), movimento_(movimento) {}

void QualificacaoCadastral::CarregaEstabelecimentos() {
    std::vector<Estabelecimento> lista;
    QSqlQuery q = executar(db_, QStringLiteral("select f.id_filial, f.id_empresa, "
                                               "       coalesce(f.cnpj_cpf, '') || ' - ' || e.nome as nome, "
                                               "       e.nome as nome_emp, f.cnpj_cpf "
                                               "  from filiais f "
                                               " inner join empresas e on e.id_empresa = f.id_empresa "
                                               " where coalesce(e.emp_ativa_folha, 0) = 1 "
                                               " order by e.nome, f.id_filial"));
    while (proximaLinha(q)) {
        Estabelecimento e;
        e.idFilial = q.value(0).toInt();
        e.idEmpresa = q.value(1).toInt();
        e.nome = q.value(2).toString().trimmed();
        e.nomeEmpresa = q.value(3).toString().trimmed();
        e.cnpj = q.value(4).toString().trimmed();
        lista.push_back(std::move(e));
    }
    estabelecimentos_ = std::move(lista);
    atual_ = -1;
    funcionarios_.clear();
}

int QualificacaoCadastral::IndiceFilial(int idFilial) const {
    if (estabelecimentos_.empty()) return -1;
    for (size_t i = 0; i < estabelecimentos_.size(); ++i)
        if (estabelecimentos_[i].idFilial == idFilial) return static_cast<int>(i);
    return 0;
}

int QualificacaoCadastral::LocalizaEmpresa(const QString& texto) const {
    if (texto.trimmed().isEmpty()) return -1;
    try {
        const QString padrao = QLatin1Char('%') + texto + QLatin1Char('%');
        QSqlQuery q = executar(db_,
                               QStringLiteral("select first 1 id_empresa from empresas "
                                              " where upper(nome) like ? or nome like ? order by nome"),
                               {padrao.toUpper(), padrao});
        if (!proximaLinha(q)) return -1;
        const int empresa = q.value(0).toInt();
        for (size_t i = 0; i < estabelecimentos_.size(); ++i)
            if (estabelecimentos_[i].idEmpresa == empresa) return static_cast<int>(i);
    } catch (const ErroBanco&) {
        // A search is a convenience: a failure just finds nothing.
    }
    return -1;
}

const QualificacaoCadastral::Estabelecimento* QualificacaoCadastral::Atual() const {
    if (atual_ < 0 || atual_ >= static_cast<int>(estabelecimentos_.size())) return nullptr;
    return &estabelecimentos_[atual_];
}

void QualificacaoCadastral::CarregaFuncionarios(int indice) {
    atual_ = (indice >= 0 && indice < static_cast<int>(estabelecimentos_.size())) ? indice : -1;
    filtroInvalidos_ = false;
    std::vector<Funcionario> lista;
    if (const Estabelecimento* e = Atual()) {
        QSqlQuery q =
            executar(db_,
                     QStringLiteral("select ffa.out_id_funcionario, ffa.out_nome, "
                                    "       f.funcpf, f.funpis, f.funnct, "
                                    "       fil.cnpj_cpf empcnpj, "
                                    "       faq.cpf respcpf "
                                    "  from fo_funcionarios_ativos(?, ?, 0, 1) ffa "
                                    " inner join fo_funcionarios f on f.id_funcionario = ffa.out_id_funcionario "
                                    " inner join filiais fil on fil.id_filial = f.id_filial "
                                    " inner join empresas emp on emp.id_empresa = f.id_empresa "
                                    "  left join fo_resp_arquivos faq "
                                    "         on faq.id_fo_resp_arquivos = emp.id_responsavel_esocial "
                                    " where coalesce(f.esocial_qualif_cad, 0) = 0 "
                                    " order by ffa.out_nome, ffa.out_id_funcionario"),
                     {e->idFilial, movimento_});
        while (proximaLinha(q)) {
            Funcionario f;
            f.id = q.value(0).toInt();
            f.nome = q.value(1).toString();
            f.cpf = q.value(2).toString().trimmed();
            f.pis = q.value(3).toString().trimmed();
            f.nascimento = q.value(4).toDate();
            f.cnpjEmpresa = q.value(5).toString().trimmed();
            f.cpfResponsavel = q.value(6).toString().trimmed();
            lista.push_back(std::move(f));
        }
    }
    funcionarios_ = std::move(lista);
}

std::vector<int> QualificacaoCadastral::Visiveis() const {
    std::vector<int> r;
    for (size_t i = 0; i < funcionarios_.size(); ++i)
        if (!filtroInvalidos_ || !funcionarios_[i].todosValidos()) r.push_back(static_cast<int>(i));
    return r;
}

// ---- the request file ---------------------------------------------------------

QString QualificacaoCadastral::LinhaPedido(const Funcionario& f) {
    return Campo11(f.cpf) + QLatin1Char(';') + Campo11(f.pis) + QLatin1Char(';') + NomePedido(f.nome) +
           QLatin1Char(';') + f.nascimento.toString(QStringLiteral("ddMMyyyy"));
}

bool QualificacaoCadastral::AptoParaPedido(const Funcionario& f) {
    if (Campo11(f.cpf).toLongLong() == 0 || Campo11(f.pis).toLongLong() == 0) return false;
    if (NomePedido(f.nome).trimmed().size() < 5) return false;
    return f.nascimento.isValid() && f.nascimento.year() >= 1900;
}

QString QualificacaoCadastral::NomeArquivoPedido(const QDateTime& momento, const QString& cnpj,
                                                 const QString& cpfResponsavel) {
    return QStringLiteral("D.CNS.CPF.001.") + momento.toString(QStringLiteral("yyyyMMddHHmmss")) + QLatin1Char('.') +
           SoNumeros(cnpj) + QLatin1Char('.') + SoNumeros(cpfResponsavel) + QStringLiteral(".TXT");
}

QString QualificacaoCadastral::PastaEmpresa() const {
    const Estabelecimento* e = Atual();
    // The engine's eSocial folder, where the events are saved too, its name
    // cleaned as the engine cleans it: "Comércio S/A" is one folder.
    return QString::fromStdString(esocial::PastaESocialPadrao()) +
           (e ? SemPontuacao(e->nomeEmpresa).trimmed() : QString());
}

QString QualificacaoCadastral::GerarArquivo(int* invalido) {
    if (invalido) *invalido = -1;
    const std::vector<int> linhas = Visiveis();
    const Estabelecimento* e = Atual();
    if (linhas.empty() || !e) return {};
    const QString responsavel = SoNumeros(funcionarios_[linhas.front()].cpfResponsavel);
    if (responsavel.isEmpty()) {
        MostraAviso(kSemResponsavel);
        return {};
    }
    // The whole list is checked before anything is written: the government
    // refuses a file with a line it cannot read, so a half file is of no use.
    for (int i : linhas)
        if (!AptoParaPedido(funcionarios_[i])) {
            if (invalido) *invalido = i;
            MostraErro(kFuncionarioInvalido);
            return {};
        }

    const QString pasta = PastaEmpresa();
    if (!QDir().mkpath(pasta)) return {};
    const QString caminho = pasta + QLatin1Char('/') + NomeArquivoPedido(relogio(), e->cnpj, responsavel);
    QByteArray dados("\xEF\xBB\xBF");
    for (int i : linhas) dados += (LinhaPedido(funcionarios_[i]) + kFimLinha).toLatin1();
    // Written aside and put in place whole: a failed write leaves no file
    // (and a file of the same second is replaced whole).
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(dados) != dados.size() || !arquivo.commit()) return {};
    return caminho;
}

// ---- the result file -------------------------------------------------------------

void QualificacaoCadastral::AplicaRetorno(Funcionario& f, const QStringList& campos) {
    const auto campo = [&](int n) { return n <= campos.size() ? campos.at(n - 1).trimmed() : QString(); };
    const auto marcado = [&](int n) { return campo(n) == QLatin1String("1"); };
    const auto primeiroMarcado = [&](int n) { return campo(n).startsWith(QLatin1Char('1')); };
    struct Motivo {
        bool marcado;
        QString texto;
    };
    const auto item = [&](QString& resultado, const QString& cabecalho, const std::vector<Motivo>& motivos) {
        resultado = kValido;
        if (std::none_of(motivos.begin(), motivos.end(), [](const Motivo& m) { return m.marcado; })) return;
        f.retObs += cabecalho + kFimLinha;
        for (const Motivo& m : motivos)
            if (m.marcado) {
                resultado = kInvalido;
                f.retObs += m.texto + kFimLinha;
            }
    };

    // Field 19 carries, from its 4th character, the name in the CPF register.
    const QString nomeCpf = campos.size() >= 19 ? campos.at(18).mid(3).trimmed() : QString();
    item(f.retNome, QStringLiteral("- NOME:"),
         {{marcado(7), QStringLiteral("Nome inválido")},
          {primeiroMarcado(19), QStringLiteral("Nome informado diverge do existente no cadastro do CPF") +
                                    QStringLiteral("  - ") + nomeCpf}});
    item(f.retCpf, QStringLiteral("- CPF:"),
         {{marcado(6), QStringLiteral("CPF inválido")},
          {marcado(12), QStringLiteral("CPF informado diverge do existente no CNIS")},
          {marcado(13), QStringLiteral("CPF não preenchido no CNIS")},
          {marcado(14), QStringLiteral("CPF informado não consta no cadastro CPF")},
          {marcado(15), QStringLiteral("CPF informado NULO no cadastro CPF")},
          {marcado(16), QStringLiteral("CPF informado CANCELADO no cadastro CPF")},
          {marcado(17), QStringLiteral("CPF informado SUSPENSO no cadastro CPF")},
          {primeiroMarcado(20), QStringLiteral("Procurar conveniadas da RFB: Correios, Banco do Brasil ou CAIXA")}});
    const QString orientacaoNis = campo(21);
    item(f.retNis, QStringLiteral("- NIS:"),
         {{marcado(5), QStringLiteral("NIS inválido")},
          {marcado(9), QStringLiteral("NIS inconsistente")},
          {marcado(11), QStringLiteral("NIS com óbito no CNIS")},
          {orientacaoNis == QLatin1String("1"),
           QStringLiteral("Atualizar NIS no INSS - Ligar 135 para agendar atendimento")},
          {orientacaoNis == QLatin1String("2"),
           QStringLiteral("Atualizar o cadastro NIS da CAIXA - Utilizar cadastro NIS empresa pelo conectividade "
                          "social ou em uma agência da CAIXA")},
          {orientacaoNis == QLatin1String("3"),
           QStringLiteral("Atualizar o cadastro NIS em uma agência do Banco do Brasil")}});
    item(f.retDn, QStringLiteral("- DATA NASCIMENTO:"),
         {{marcado(8), QStringLiteral("Data de nascimento inválida")},
          {primeiroMarcado(10), QStringLiteral("Data de nascimento informada diverge da existente no CNIS")},
          {marcado(18), QStringLiteral("Data de nascimento informada diverge da existente no cadastro CPF")}});
}

QString QualificacaoCadastral::ImportarRetorno(const QString& caminho) {
    const QString nome = QFileInfo(caminho).fileName();
    if (caminho.isEmpty() || !nome.contains(kMarcaRetorno)) {
        MostraErro(kArquivoInvalido);
        return {};
    }
    const Estabelecimento* e = Atual();
    const QString cnpj = e ? SoNumeros(e->cnpj) : QString();
    if (cnpj.isEmpty() || !nome.contains(cnpj)) {
        MostraErro(kCnpjDifere);
        return {};
    }
    if (!QFileInfo::exists(caminho)) return {};
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        MostraErro(kErroAbertura);
        return {};
    }
    const QString texto = Decodifica(arquivo.readAll());
    arquivo.close();

    // The rows are found by the CPF digits, however FUNCPF is stored.
    std::vector<Funcionario> novos = funcionarios_;
    QHash<QString, int> porCpf;
    for (size_t i = 0; i < novos.size(); ++i) porCpf.insert(Campo11(novos[i].cpf), static_cast<int>(i));
    QHash<int, int> qualificados;  // employee id -> ESOCIAL_QUALIF_CAD
    for (QString linha : texto.split(QLatin1Char('\n'))) {
        linha.remove(QLatin1Char('\r'));
        if (linha.startsWith(QChar(0xFEFF))) linha.remove(0, 1);
        if (linha.trimmed().isEmpty() || linha.contains(QLatin1String("CPF;NIS;"))) continue;
        QStringList campos = linha.split(QLatin1Char(';'));
        while (campos.size() > 21) campos.removeLast();
        if (SoNumeros(campos.at(0)).isEmpty()) continue;
        const auto it = porCpf.constFind(Campo11(campos.at(0)));
        if (it == porCpf.constEnd()) continue;
        Funcionario& f = novos[*it];
        AplicaRetorno(f, campos);
        qualificados.insert(f.id, f.todosValidos() ? 1 : 0);
    }
    try {
        emTransacao(db_, [&] {
            for (auto it = qualificados.cbegin(); it != qualificados.cend(); ++it)
                executar(db_,
                         QStringLiteral("update fo_funcionarios set esocial_qualif_cad = ? where id_funcionario = ?"),
                         {it.value(), it.key()});
        });
    } catch (const ErroBanco&) {
        return {};
    }
    funcionarios_ = std::move(novos);
    filtroInvalidos_ = false;

    // A copy in the company's folder, named from "D.CNS.CPF.002." on; a copy
    // already there is kept as it is.
    int inicio = nome.indexOf(kMarcaRetorno + QLatin1Char('.'));
    if (inicio < 0) inicio = nome.indexOf(kMarcaRetorno);
    const QString pasta = PastaEmpresa();
    const QString copia = pasta + QLatin1Char('/') + nome.mid(inicio);
    if (QFileInfo(copia).absoluteFilePath() == QFileInfo(caminho).absoluteFilePath()) return copia;
    if (!QFileInfo::exists(copia) && !(QDir().mkpath(pasta) && QFile::copy(caminho, copia))) return caminho;
    return copia;
}

// ---- the report ---------------------------------------------------------------------

bool QualificacaoCadastral::PreparaRelatorio(TRelatorios& host) const {
    if (!host.AbreRelatorio(kModelo)) {
        MostraAtencao(QStringLiteral("Relatório não encontrado."));
        return false;
    }
    auto dados = std::make_shared<rel::Conjunto>();
    dados->nome = kConjunto;
    dados->defineCampos({QStringLiteral("OUT_ID_FUNCIONARIO"), QStringLiteral("OUT_NOME"), QStringLiteral("FUNCPF"),
                         QStringLiteral("FUNPIS"), QStringLiteral("FUNNCT"), QStringLiteral("EMPCNPJ"),
                         QStringLiteral("RESPCPF"), QStringLiteral("RET_NOME"), QStringLiteral("RET_CPF"),
                         QStringLiteral("RET_NIS"), QStringLiteral("RET_DN"), QStringLiteral("RET_OBS")});
    for (int i : Visiveis()) {
        const Funcionario& f = funcionarios_[i];
        dados->adiciona({f.id, f.nome, f.cpf, f.pis, f.nascimento.isValid() ? QVariant(f.nascimento) : QVariant(),
                         f.cnpjEmpresa, f.cpfResponsavel, f.retNome, f.retCpf, f.retNis, f.retDn,
                         QString(f.retObs).replace(kFimLinha, QStringLiteral("\n")).trimmed()});
    }
    host.DefineConjunto(kConjunto, dados);
    host.Variavel(QStringLiteral("NrFolhaInicial"), 1);
    host.Variavel(QStringLiteral("Titulo1"), QStringLiteral("Qualificação cadastral"));
    const Estabelecimento* e = Atual();
    host.Variavel(QStringLiteral("Titulo2"), e ? e->nome : QString());
    return true;
}

}  // namespace zorv
