#include "tela_arquivo_governo.h"

#include "arquivo_ini.h"
#include "banco.h"
#include "mensagens.h"

#include <QFile>
#include <QProcess>
#include <QSqlQuery>

#include <algorithm>

namespace zorv {

void GradeEstabelecimentos::carrega(QSqlDatabase db) {
    linhas_.clear();
    QSqlQuery q = executar(db, QStringLiteral(
        "select f.ID_FILIAL, f.ID_EMPRESA, e.ID_CONTABILISTA, e.NOME, f.CNPJ_CPF, f.TIPO_INSCRICAO, e.FEDTIPOTRIBUTACAO "
        "from FILIAIS f join EMPRESAS e on e.ID_EMPRESA = f.ID_EMPRESA "
        "where e.EMP_ATIVA_FOLHA = 1 order by e.NOME, f.CNPJ_CPF"));
    while (q.next()) {
        LinhaEstabelecimento l;
        l.idFilial = q.value(0).toInt();
        l.idEmpresa = q.value(1).toInt();
        l.idContabilista = q.value(2).toInt();
        l.nome = q.value(3).toString();
        l.cnpjCpf = q.value(4).toString();
        l.nomeCpf = l.cnpjCpf + QStringLiteral(" - ") + l.nome;
        l.tipoInscricao = q.value(5).toInt();
        l.fedTipoTributacao = q.value(6).toInt();
        linhas_.push_back(l);
    }
}

int GradeEstabelecimentos::inicia(int idEmpresa) {
    legenda_ = kDesmarcarTodos;
    clicaBotao();
    for (size_t i = 0; i < linhas_.size(); ++i)
        if (linhas_[i].idEmpresa == idEmpresa) {
            linhas_[i].sel = true;
            return static_cast<int>(i);
        }
    return -1;
}

void GradeEstabelecimentos::alterna(int linha) {
    if (linha >= 0 && linha < static_cast<int>(linhas_.size())) linhas_[linha].sel = !linhas_[linha].sel;
}

void GradeEstabelecimentos::define(int linha, bool sel) {
    if (linha >= 0 && linha < static_cast<int>(linhas_.size())) linhas_[linha].sel = sel;
}

void GradeEstabelecimentos::clicaBotao() {
    const bool marca = legenda_ == kSelecionarTodos;
    for (auto& l : linhas_) l.sel = marca;
    legenda_ = marca ? kDesmarcarTodos : kSelecionarTodos;
}

int GradeEstabelecimentos::localiza(const QString& texto) const {
    if (texto.isEmpty()) return -1;
    for (size_t i = 0; i < linhas_.size(); ++i)
        if (linhas_[i].nome.startsWith(texto, Qt::CaseInsensitive)) return static_cast<int>(i);
    for (size_t i = 0; i < linhas_.size(); ++i)
        if (linhas_[i].nomeCpf.startsWith(texto, Qt::CaseInsensitive)) return static_cast<int>(i);
    return -1;
}

std::vector<LinhaEstabelecimento> GradeEstabelecimentos::marcadasPorInscricao() const {
    std::vector<LinhaEstabelecimento> r;
    std::copy_if(linhas_.begin(), linhas_.end(), std::back_inserter(r), [](const auto& l) { return l.sel; });
    std::stable_sort(r.begin(), r.end(), [](const auto& a, const auto& b) {
        if (a.tipoInscricao != b.tipoInscricao) return a.tipoInscricao < b.tipoInscricao;
        return a.cnpjCpf < b.cnpjCpf;
    });
    return r;
}

std::vector<PessoaResponsavel> CarregaResponsaveis(QSqlDatabase db, const QString& flag) {
    static const QStringList kFlags{QStringLiteral("SEFIP"), QStringLiteral("RAIS"), QStringLiteral("DIRF"),
                                    QStringLiteral("ESOCIAL")};
    if (!kFlags.contains(flag)) throw ErroBanco(QStringLiteral("Arquivo desconhecido: ") + flag);
    QSqlQuery q = executar(db, QStringLiteral("select ID_FO_RESP_ARQUIVOS, NOME from FO_RESP_ARQUIVOS where ") + flag +
                                   QStringLiteral(" = 1 order by NOME"));
    std::vector<PessoaResponsavel> r;
    while (q.next()) r.push_back({q.value(0).toInt(), q.value(1).toString()});
    return r;
}

ConfigArquivos ConfigArquivos::Carrega(const QString& pasta) {
    ConfigArquivos c;
    c.caminho_ = pasta + QStringLiteral("Config.ini");
    ArquivoIni ini;
    if (QFile::exists(c.caminho_) && ini.carregar(c.caminho_)) c.cnpj_ = ini.valor(kSecao, QStringLiteral("CNPJ_FORNECEDOR"));
    return c;
}

ProgramaGoverno ConfigArquivos::programa(const QString& tipo) const {
    ArquivoIni ini;
    ProgramaGoverno p;
    if (QFile::exists(caminho_) && ini.carregar(caminho_)) {
        p.comando = ini.valor(kSecao, QStringLiteral("PROGRAMA_") + tipo);
        p.pasta = ini.valor(kSecao, QStringLiteral("PASTA_") + tipo);
    }
    return p;
}

QString ConfigArquivos::endereco(const QString& chave, const QString& padrao) const {
    ArquivoIni ini;
    if (QFile::exists(caminho_) && ini.carregar(caminho_)) {
        const QString v = ini.valor(QStringLiteral("ENDERECOS"), chave);
        if (!v.isEmpty()) return v;
    }
    return padrao;
}

bool IniciaDesanexado(const QString& programa, const QStringList& argumentos, const QString& pasta) {
    return QProcess::startDetached(programa, argumentos, pasta);
}

bool AbreProgramaGoverno(const QString& tipo, const ProgramaGoverno& p, const IniciaProcesso& inicia) {
    const QStringList partes = QProcess::splitCommand(p.comando);
    if (partes.isEmpty()) {
        // The clerk is told whom to ask; the setting's place is the
        // technician's business.
        MostraAtencao(QStringLiteral("Nenhum programa configurado para o %1 neste computador.\r\nPeça ao responsável "
                                     "pela instalação do sistema que indique onde o programa do %1 está instalado.")
                          .arg(tipo));
        return false;
    }
    if (!inicia(partes.first(), partes.mid(1), p.pasta)) {
        if (tipo == QStringLiteral("DIRF") || tipo == QStringLiteral("RAIS"))
            MostraInformacao(QStringLiteral("Não foi possível abrir o validador %1.\r\nVerifique se está instalado ou tente direto "
                                            "pelo atalho do Windows.")
                                 .arg(tipo));
        else
            MostraErro(QStringLiteral("Não foi possível iniciar o programa do %1:\r\n%2").arg(tipo, p.comando));
        return false;
    }
    return true;
}

}  // namespace zorv
