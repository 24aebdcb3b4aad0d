#include "cnab240_credito.h"

#include "banco.h"
#include "cnab240.h"
#include "colunas_resultado.h"
#include "erros_banco.h"
#include "mensagens.h"
#include "rotinas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <optional>
#include <vector>

namespace zorv::cnab240 {

namespace {

// Where the establishment's bank data is kept.
const QString kMenuEmpresa = QStringLiteral(
    "\r\nEm Cadastro -> Empresas, aba \"1 - Geral\", dê um duplo clique no estabelecimento em \"Estabelecimentos da "
    "empresa\" e preencha, na aba \"3 - Folha\", o quadro \"Banco pagamento salário\" (agência, C.Corrente/DV e "
    "convênio).");
const QString kTodosEstabelecimentos = QStringLiteral(
    "O arquivo de crédito é gerado por estabelecimento, a débito da conta bancária de cada um.\r\n"
    "Selecione o estabelecimento e gere o arquivo; depois repita para cada um dos outros.");
// Where an employee's account is kept.
const QString kMenuFuncionario = QStringLiteral(
    "Em Cadastro -> Funcionários, aba \"3 - Dados pessoais\", quadro \"Conta corrente\": marque \"Gera crédito em "
    "conta corrente\" e informe o número da conta e o banco/agência.");

struct Estabelecimento {
    int tipoInscricao = 0;
    int codigo = 0;        // COD_FILIAL
    int daEmpresa = 0;     // establishments of the company
    QString cnpj, nome, conta, convenio, agencia, banco, nomeBanco;
    QString endereco, numero, cep, complemento, uf, cidade;
};

struct Credito {
    QString nome, conta, cpf, agencia, banco;
    Moeda valor;
};

// Columns looked up by name once per statement (a look-up by name through
// the driver costs a catalogue query per value); a null text is empty.
class Colunas : public ColunasResultado {
public:
    using ColunasResultado::ColunasResultado;
    QString texto(const char* nome) {
        const QVariant v = campo(nome);
        return v.isNull() ? QString() : v.toString();
    }
};

std::optional<Estabelecimento> LeEstabelecimento(QSqlDatabase db, int empresa, int filial) {
    QSqlQuery q = executar(db, QStringLiteral(
        "select f.TIPO_INSCRICAO, f.CNPJ_CPF, f.NOME_FILIAL, f.BANCO_CONTA, f.BANCO_CONVENIO, age.AGENUM, "
        "ban.BANNUM, ban.BANNOM, f.ENDERECO, f.NUMERO, f.CEP, f.COMPLEMENTO, f.UF, mun.NOME as CIDADE, f.COD_FILIAL, "
        "(select count(*) from FILIAIS o where o.ID_EMPRESA = f.ID_EMPRESA) as DA_EMPRESA "
        "from FILIAIS f "
        "left join FO_AGENCIAS age on age.AGECOD = f.BANCO_AGENCIA "
        "left join FO_BANCOS ban on ban.BANCOD = age.BANCOD "
        "left join MUNICIPIOS mun on mun.CMUCOD = f.COD_MUNICIPIO "
        "where f.ID_FILIAL = ? and f.ID_EMPRESA = ?"), {filial, empresa});
    if (!q.next()) return std::nullopt;
    Colunas c(q);
    Estabelecimento e;
    e.tipoInscricao = c.campo("TIPO_INSCRICAO").toInt();
    e.cnpj = c.texto("CNPJ_CPF");
    e.nome = c.texto("NOME_FILIAL");
    e.conta = c.texto("BANCO_CONTA");
    e.convenio = c.texto("BANCO_CONVENIO");
    e.agencia = c.texto("AGENUM");
    e.banco = c.texto("BANNUM");
    e.nomeBanco = c.texto("BANNOM");
    e.endereco = c.texto("ENDERECO");
    e.numero = c.texto("NUMERO");
    e.cep = c.texto("CEP");
    e.complemento = c.texto("COMPLEMENTO");
    e.uf = c.texto("UF");
    e.cidade = c.texto("CIDADE");
    e.codigo = c.campo("COD_FILIAL").toInt();
    e.daEmpresa = c.campo("DA_EMPRESA").toInt();
    return e;
}

// The net pays of the establishment's employees only (the establishment
// each month's calculation was made in): the file debits the
// establishment's own account.
std::vector<Credito> LeCreditos(QSqlDatabase db, const PedidoCredito& p) {
    QSqlQuery q = executar(db, QStringLiteral(
        "select fun.FUNNOM, fun.FUNCCO, fun.FUNCPF, age.AGENUM, ban.BANNUM, fev.VALOR "
        "from FO_EVENTOS_CALCULADOS fev "
        "join FO_FUNCIONARIOS fun on fun.ID_FUNCIONARIO = fev.ID_FUNCIONARIO "
        "left join FO_AGENCIAS age on age.AGECOD = fun.FUNAGE "
        "left join FO_BANCOS ban on ban.BANCOD = age.BANCOD "
        "where fev.ID_EMPRESA = ? and fev.ID_FILIAL = ? and fev.MOVIMENTO = ? and fev.ANO = ? and fev.MES = ? "
        "and fev.PROCOD = 905 and fev.VALOR > 0 and fun.FUNCCC = 1 "
        "order by fun.FUNNOM, fun.ID_FUNCIONARIO"), {p.empresa, p.filial, p.movimento, p.ano, p.mes});
    Colunas c(q);
    std::vector<Credito> lista;
    while (proximaLinha(q)) {
        Credito cr;
        cr.nome = c.texto("FUNNOM");
        cr.conta = c.texto("FUNCCO");
        cr.cpf = c.texto("FUNCPF");
        cr.agencia = c.texto("AGENUM");
        cr.banco = c.texto("BANNUM");
        cr.valor = c.moeda("VALOR");
        lista.push_back(cr);
    }
    return lista;
}

// The establishment's employees with a net pay of the run who are not paid
// by credit to an account: "NAME (matrícula X): R$ 1.234,56".
QStringList LeForaDoArquivo(QSqlDatabase db, const PedidoCredito& p) {
    QSqlQuery q = executar(db, QStringLiteral(
        "select fun.FUNNOM, fun.FUNMAT, fev.VALOR "
        "from FO_EVENTOS_CALCULADOS fev "
        "join FO_FUNCIONARIOS fun on fun.ID_FUNCIONARIO = fev.ID_FUNCIONARIO "
        "where fev.ID_EMPRESA = ? and fev.ID_FILIAL = ? and fev.MOVIMENTO = ? and fev.ANO = ? and fev.MES = ? "
        "and fev.PROCOD = 905 and fev.VALOR > 0 and coalesce(fun.FUNCCC, 0) <> 1 "
        "order by fun.FUNNOM, fun.ID_FUNCIONARIO"), {p.empresa, p.filial, p.movimento, p.ano, p.mes});
    Colunas c(q);
    QStringList lista;
    while (proximaLinha(q)) {
        const QString matricula = c.texto("FUNMAT").trimmed();
        lista << c.texto("FUNNOM").trimmed() +
                     (matricula.isEmpty() ? QString() : QStringLiteral(" (matrícula ") + matricula + QLatin1Char(')')) +
                     QStringLiteral(": R$ ") +
                     QString::fromStdString(c.moeda("VALOR").arredondado(2, Arredondamento::MeioAcima).textoBr(2));
    }
    return lista;
}

QString TextoForaDoArquivo(const QStringList& fora) {
    return QStringLiteral("Funcionários com líquido a receber que não geram crédito em conta corrente e ficaram fora "
                          "do arquivo (pague-os por outra forma):\r\n") +
           fora.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n\r\nPara incluí-los: ") + kMenuFuncionario;
}

// The files of the folder already written for the same month, movement and
// establishment: the same name but for the sequence, and a header naming the
// same debited account (positions 18-72: inscription, agreement, agency
// and account), so that another company's files in the folder do not count.
QStringList ArquivosDoMes(const QString& pasta, const PedidoCredito& p, const PreparoCredito& preparo) {
    QStringList achados;
    const QStringList& linhas = preparo.cnab.linhas();
    if (linhas.isEmpty()) return achados;
    const QString conta = linhas.first().mid(17, 55);
    const QString modelo = NomeArquivo(p.ano, p.mes, p.movimento, 0, preparo.estabelecimento);
    const QString prefixo = modelo.left(modelo.indexOf(QStringLiteral("_000000")) + 1);
    const QString sufixo = modelo.mid(prefixo.size() + 6);
    const QDir dir(pasta);
    for (const QString& nome : dir.entryList({prefixo + QStringLiteral("*")}, QDir::Files, QDir::Name)) {
        const QString meio = nome.mid(prefixo.size(), nome.size() - prefixo.size() - sufixo.size());
        if (!nome.endsWith(sufixo) || meio.size() != 6 || !std::all_of(meio.begin(), meio.end(), [](QChar ch) {
                return ch.isDigit();
            }))
            continue;
        QFile f(dir.filePath(nome));
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QString cabecalho = QString::fromLatin1(f.readLine(512));
        if (cabecalho.mid(17, 55) == conta) achados << nome;
    }
    return achados;
}

int TipoInscricao(int tipoCadastro) {
    if (tipoCadastro == 1) return 2;  // CNPJ
    if (tipoCadastro == 3) return 1;  // CPF
    return 9;
}

}  // namespace

int MovimentoDaOpcao(int opcao) {
    switch (opcao) {
    case 1: return Adiantamento;
    case 2: return PrimeiraParcela13;
    case 3: return SegundaParcela13;
    default: return Mensal;
    }
}

QString NomeArquivo(int ano, int mes, int movimento, int sequencia, int estabelecimento) {
    return QStringLiteral("CNAB_240_") + QDate(ano, mes, 1).toString(QStringLiteral("ddMMyyyy")) +
           QLatin1Char('_') + QString::number(movimento) + QLatin1Char('_') +
           QStringLiteral("%1").arg(sequencia, 6, 10, QLatin1Char('0')) +
           (estabelecimento > 0 ? QStringLiteral("_EST") + QString::number(estabelecimento) : QString()) +
           QStringLiteral(".TXT");
}

QString ParametroSequencia(int empresa, const QString& banco) {
    return QStringLiteral("CNAB_SEQ_%1_%2").arg(empresa).arg(SoNumeros(banco));
}

int UltimaSequencia(QSqlDatabase db, int empresa, const QString& banco) {
    QSqlQuery q = executar(db, QStringLiteral("select VALOR from SI_PARAMETROS where PARAMETRO = ?"),
                           {ParametroSequencia(empresa, banco)});
    return q.next() ? q.value(0).toString().trimmed().toInt() : 0;
}

PreparoCredito PreparaCredito(QSqlDatabase db, const PedidoCredito& p, const Progresso& progresso,
                              const std::atomic<bool>* cancelar) {
    using Etapa = PreparoCredito::Etapa;
    PreparoCredito r;
    if (!p.pagamento.isValid()) {
        r.etapa = Etapa::SemData;
        return r;
    }
    if (p.filial <= 0) {
        r.etapa = Etapa::TodosEstabelecimentos;
        return r;
    }
    const auto cancelado = [&] { return cancelar && cancelar->load(); };

    std::optional<Estabelecimento> est;
    std::vector<Credito> creditos;
    int sequencia = 0;
    try {
        emTransacao(db, [&] {
            est = LeEstabelecimento(db, p.empresa, p.filial);
            if (est && !est->nomeBanco.trimmed().isEmpty() && !est->conta.trimmed().isEmpty() &&
                !est->convenio.trimmed().isEmpty()) {
                creditos = LeCreditos(db, p);
                r.foraDoArquivo = LeForaDoArquivo(db, p);
                sequencia = UltimaSequencia(db, p.empresa, est->banco) + 1;
            }
        });
    } catch (const ErroBanco& e) {
        r.etapa = Etapa::ErroLeitura;
        r.erroLeitura = e;
        return r;
    }

    // The bank's code and the agency belong to the bank data of the same
    // tab: without their digits the file cannot name the debited account.
    if (!est || est->nomeBanco.trimmed().isEmpty() || SoNumeros(est->banco).isEmpty() ||
        SoNumeros(est->agencia).isEmpty()) {
        r.etapa = Etapa::SemBanco;
        return r;
    }
    const Conta contaEmpresa = SeparaConta(est->conta);
    if (contaEmpresa.numero.isEmpty()) {
        r.etapa = Etapa::SemConta;
        return r;
    }
    if (est->convenio.trimmed().isEmpty()) {
        r.etapa = Etapa::SemConvenio;
        return r;
    }
    if (creditos.empty()) {
        r.etapa = Etapa::SemCredito;
        return r;
    }

    // Every payee must have a bank, an agency and an account: one box names
    // all of them, and no file is written.
    for (const Credito& c : creditos)
        if (SoNumeros(c.banco).isEmpty() || SoNumeros(c.agencia).isEmpty() || SeparaConta(c.conta).numero.isEmpty())
            r.pendentes << c.nome.trimmed();
    if (!r.pendentes.isEmpty()) {
        r.etapa = Etapa::Pendentes;
        return r;
    }
    if (cancelado()) {
        r.etapa = Etapa::Interrompido;
        return r;
    }

    r.banco = est->banco;
    // One file per establishment: with several, each name carries the
    // establishment's code so that one file does not replace another.
    r.estabelecimento = est->daEmpresa > 1 ? est->codigo : 0;
    r.sequencia = sequencia;
    r.creditos = static_cast<int>(creditos.size());
    TCnab240& cnab = r.cnab;
    try {
        cnab.fBanco_Codigo = SoNumeros(est->banco);
        cnab.fBanco_Nome = SemAcentos(est->nomeBanco.trimmed());
        cnab.fEmpresa_Tipo = TipoInscricao(est->tipoInscricao);
        cnab.fEmpresa_CnpjCpf = SoNumeros(est->cnpj);
        cnab.fEmpresa_Convenio = est->convenio;
        cnab.fEmpresa_Agencia = SoNumeros(est->agencia);
        cnab.fEmpresa_Conta = contaEmpresa.numero;
        cnab.fEmpresa_ContaDV = contaEmpresa.dv;
        cnab.fEmpresa_Nome = SemAcentos(est->nome.trimmed());
        cnab.fHeader_Sequencia = sequencia;
        cnab.Header_Gerar();

        cnab.fEmpresa_Logradouro = SemAcentos(est->endereco.trimmed());
        cnab.fEmpresa_Log_Numero = SoNumeros(est->numero);
        cnab.fEmpresa_Log_Comple = est->complemento;
        cnab.fEmpresa_Cidade = SemAcentos(est->cidade.trimmed());
        cnab.fEmpresa_Cep = est->cep;
        cnab.fEmpresa_Estado = est->uf;
        cnab.Lote_Gerar();

        const QString data = p.pagamento.toString(QStringLiteral("ddMMyyyy"));
        int feitos = 0;
        for (const Credito& c : creditos) {
            if (cancelado()) {
                r.etapa = Etapa::Interrompido;
                return r;
            }
            const Conta conta = SeparaConta(c.conta);
            cnab.fFavor_Conta = conta.numero;
            cnab.fFavor_ContaDV = conta.dv;
            cnab.fFavor_Banco = SoNumeros(c.banco);
            cnab.fFavor_Agencia = SoNumeros(c.agencia);
            cnab.fFavor_Nome = SemAcentos(c.nome.trimmed());
            cnab.fCredito_SeuNro = SoNumeros(c.cpf);
            cnab.fCredito_Data = data;
            cnab.fCredito_Valor = c.valor;
            cnab.fCredito_NossoNro = cnab.fEmpresa_Convenio;
            cnab.fCredito_ValorTotal += c.valor.centavos(Arredondamento::MeioAcima);
            cnab.Segmento_A_Gerar();
            ++feitos;
            if (progresso && (feitos % 100 == 0 || feitos == r.creditos)) progresso(feitos, r.creditos, c.nome.trimmed());
        }
        if (cancelado()) {
            r.etapa = Etapa::Interrompido;
            return r;
        }
    } catch (const ErroRegistro& e) {
        r.etapa = Etapa::ErroRegistro;
        r.mensagemRegistro = e.mensagem();
        return r;
    }
    r.etapa = Etapa::Pronto;
    return r;
}

ResultadoCredito ConcluiCredito(QSqlDatabase db, const PedidoCredito& p, PreparoCredito& preparo) {
    using Etapa = PreparoCredito::Etapa;
    using Situacao = ResultadoCredito::Situacao;
    ResultadoCredito r;
    switch (preparo.etapa) {
    case Etapa::SemData:
        MostraAviso(QStringLiteral("Informe a data de pagamento!"));
        return r;
    case Etapa::TodosEstabelecimentos:
        MostraAviso(kTodosEstabelecimentos);
        return r;
    case Etapa::ErroLeitura:
        MostraErroBanco(*preparo.erroLeitura);
        r.situacao = Situacao::Erro;
        return r;
    case Etapa::SemBanco:
        MostraAviso(QStringLiteral("Cadastre o banco!") + kMenuEmpresa);
        return r;
    case Etapa::SemConta:
        MostraAviso(QStringLiteral("Cadastre a conta do banco!") + kMenuEmpresa);
        return r;
    case Etapa::SemConvenio:
        MostraAviso(QStringLiteral("Cadastre o convênio do banco!") + kMenuEmpresa);
        return r;
    case Etapa::SemCredito:
        MostraAviso(QStringLiteral("Movimento sem cálculos ou funcionário não gera crédito!\r\n") +
                    (preparo.foraDoArquivo.isEmpty() ? kMenuFuncionario : TextoForaDoArquivo(preparo.foraDoArquivo)));
        r.situacao = Situacao::SemCredito;
        return r;
    case Etapa::Pendentes:
        MostraAviso(QStringLiteral("Funcionários sem banco, agência ou conta corrente:\r\n") +
                    preparo.pendentes.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n\r\n") + kMenuFuncionario);
        r.situacao = Situacao::Pendente;
        return r;
    case Etapa::ErroRegistro:
        Mensagem(IconeMensagem::Atencao, QStringLiteral("Erro"), preparo.mensagemRegistro);
        r.situacao = Situacao::Erro;
        return r;
    case Etapa::Interrompido:
        r.situacao = Situacao::Cancelado;
        return r;
    case Etapa::Pronto:
        break;
    }

    try {
        const QString pasta = p.pasta.isEmpty() ? PastaArquivosFolha() : p.pasta;
        QDir().mkpath(pasta);
        r.caminho = QDir(pasta).filePath(NomeArquivo(p.ano, p.mes, p.movimento, preparo.sequencia, preparo.estabelecimento));
        // A second file of the month pays the same credits again if both
        // reach the bank: written only on a yes.
        const QStringList anteriores = ArquivosDoMes(pasta, p, preparo);
        if (!anteriores.isEmpty() &&
            !Confirma(QStringLiteral("Já foi gerado arquivo de crédito deste estabelecimento para ") + NomeMes(p.mes) +
                          QLatin1Char('/') + QString::number(p.ano) + QStringLiteral(" neste cálculo:\r\n") +
                          anteriores.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n\r\nUm novo arquivo, ") +
                          QFileInfo(r.caminho).fileName() +
                          QStringLiteral(", pagará de novo os mesmos créditos se os dois forem enviados ao banco.\r\n"
                                         "Deseja gerar outro arquivo?"),
                      false)) {
            r.caminho.clear();
            r.situacao = Situacao::Cancelado;
            return r;
        }
        // The number can repeat (its row deleted, another company's file in
        // the same folder): a file already there is replaced only on a yes.
        if (QFileInfo::exists(r.caminho) &&
            !Confirma(QStringLiteral("O arquivo ") + QDir::toNativeSeparators(r.caminho) +
                          QStringLiteral(" já existe.\r\nDeseja substituí-lo?"),
                      false)) {
            r.situacao = Situacao::Cancelado;
            return r;
        }
        if (!preparo.cnab.Exportar(r.caminho)) {
            r.situacao = Situacao::Erro;
            return r;
        }
    } catch (const ErroRegistro& e) {
        Mensagem(IconeMensagem::Atencao, QStringLiteral("Erro"), e.mensagem());
        r.situacao = Situacao::Erro;
        return r;
    }
    // The number is taken once the file is written; a file whose number
    // cannot be kept is removed, so that the next one does not repeat it.
    try {
        emTransacao(db, [&] {
            executar(db, QStringLiteral("update or insert into SI_PARAMETROS (PARAMETRO, VALOR) values (?, ?) "
                                        "matching (PARAMETRO)"),
                     {ParametroSequencia(p.empresa, preparo.banco), QString::number(preparo.sequencia)});
        });
    } catch (const ErroBanco& e) {
        QFile::remove(r.caminho);
        MostraErroBanco(e);
        r.situacao = Situacao::Erro;
        return r;
    }
    r.creditos = preparo.creditos;
    r.sequencia = preparo.sequencia;
    r.situacao = Situacao::Gerado;
    // Those left out are named after the file's notice.
    if (!preparo.foraDoArquivo.isEmpty()) MostraAviso(TextoForaDoArquivo(preparo.foraDoArquivo));
    return r;
}

ResultadoCredito GeraArquivoCredito(QSqlDatabase db, const PedidoCredito& p, const Progresso& progresso,
                                    const std::atomic<bool>* cancelar) {
    PreparoCredito preparo = PreparaCredito(db, p, progresso, cancelar);
    return ConcluiCredito(db, p, preparo);
}

}  // namespace zorv::cnab240
