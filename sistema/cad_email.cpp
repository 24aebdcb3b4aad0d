#include "cad_email.h"

#include "banco.h"
#include "erros_banco.h"
#include "mensagens.h"

#include <QSqlQuery>

namespace zorv {

const DeclaracaoTela& DeclaracaoEmailUsuario() {
    static const DeclaracaoTela d = [] {
        DeclaracaoTela d;
        d.classe = QStringLiteral("TFrmCadEmailUsuario");
        d.titulo = QStringLiteral("Configuração conta de e-mail do usuário");
        d.tabela = QStringLiteral("SI_CONTAS_EMAIL");
        d.sql = QStringLiteral(
            "select FROMCOMPANY, FROMMAIL, FROMNAME, ID_USUARIO, LOGIN, PASSWORD, SIGNATURE, SMTPHOST, SMTPPORT\r\n"
            " from SI_CONTAS_EMAIL\r\nwhere id_usuario = :in_usuario");
        d.parametros = {{QStringLiteral("in_usuario"), -1}};
        d.parametroChave = QStringLiteral("in_usuario");
        d.paginas = {QStringLiteral("Dados da conta de email"), QStringLiteral("Dados do cadastro do usuário")};
        d.campos = {
            {QStringLiteral("LOGIN"), QStringLiteral("Login"), EditorCampo::Texto, false, QString(), 0, 50},
            {QStringLiteral("PASSWORD"), QStringLiteral("Senha"), EditorCampo::Texto, false, QString(), 0, 30},
            {QStringLiteral("SMTPHOST"), QStringLiteral("Servidor SMTP"), EditorCampo::Texto, false, QString(), 0, 50},
            {QStringLiteral("SMTPPORT"), QStringLiteral("Porta"), EditorCampo::Inteiro, false, QString(), 0, 5},
            {QStringLiteral("FROMNAME"), QStringLiteral("Nome"), EditorCampo::Texto, true, QString(), 1, 30},
            {QStringLiteral("FROMMAIL"), QStringLiteral("E-mail"), EditorCampo::Texto, true, QString(), 1, 150},
        };
        d.criaRegras = [](ControladorRegistro* c) { return std::make_unique<CadEmailUsuario>(c); };
        return d;
    }();
    return d;
}

CadEmailUsuario::CadEmailUsuario(ControladorRegistro* dados) : RegrasCadastro(dados, DeclaracaoEmailUsuario()) {}

bool CadEmailUsuario::Abre() {
    dados()->DefineParametro(QStringLiteral("in_usuario"), pUsuario);
    return RegrasCadastro::Abre();
}

bool CadEmailUsuario::AntesDeGravar() {
    const QString endereco = dados()->valor(QStringLiteral("FROMMAIL")).toString().trimmed();
    if (endereco.isEmpty() || EnderecoEmailValido(endereco)) return true;  // an empty one: the required fields' check
    MostraAtencao(TextoEmailInvalido(QStringLiteral("E-mail"), endereco));
    return false;
}

const DeclaracaoTela& DeclaracaoEmailAgenda() {
    static const DeclaracaoTela d = [] {
        DeclaracaoTela d;
        d.classe = QStringLiteral("TFrmCadEmailAgenda");
        d.titulo = QStringLiteral("Agenda de e-mail destinatários");
        d.tabela = QStringLiteral("SI_AGENDA_EMAIL");
        d.sql = QStringLiteral(
            "select ID_AGENDA_EMAIL, NOME, EMAIL, DEPARTAMENTO, ID_EMPRESA \r\nfrom SI_AGENDA_EMAIL\r\n"
            "where id_agenda_email = :in_agenda");
        d.parametros = {{QStringLiteral("in_agenda"), -1}};
        d.parametroChave = QStringLiteral("in_agenda");
        d.desenho = DesenhoChave::Gerador;
        d.campoChave = QStringLiteral("ID_AGENDA_EMAIL");
        d.gerador = QStringLiteral("GEN_ID_SI_AGENDA_EMAIL");
        d.campos = {
            {QStringLiteral("NOME"), QStringLiteral("Nome"), EditorCampo::Texto, true, QString(), 0, 30},
            {QStringLiteral("EMAIL"), QStringLiteral("E-mail"), EditorCampo::Texto, true, QString(), 0, 150},
            {QStringLiteral("DEPARTAMENTO"), QStringLiteral("Departamento"), EditorCampo::Texto, false, QString(), 0,
             30},
            // The companies are read when the screen opens.
            {QStringLiteral("ID_EMPRESA"), QStringLiteral("Empresa"), EditorCampo::Lista, false, QString(), 0, 0},
        };
        // A left join: a contact whose company was deleted (its company set
        // to null) is still found.
        d.busca.sql = QStringLiteral(
            "select si_agenda_email.id_agenda_email, empresas.nome empresa, si_agenda_email.nome, "
            "si_agenda_email.email, si_agenda_email.departamento from si_agenda_email left join empresas on "
            "(si_agenda_email.id_empresa = empresas.id_empresa)");
        d.busca.titulos = {QStringLiteral("id"), QStringLiteral("Empresa"), QStringLiteral("Nome"),
                           QStringLiteral("E-mail"), QStringLiteral("Departamento")};
        d.busca.alinhamentos = {Qt::AlignLeft, Qt::AlignLeft, Qt::AlignLeft, Qt::AlignLeft, Qt::AlignLeft};
        d.busca.campo = QStringLiteral("empresa");
        d.criaRegras = [](ControladorRegistro* c) { return std::make_unique<CadEmailAgenda>(c); };
        return d;
    }();
    return d;
}

CadEmailAgenda::CadEmailAgenda(ControladorRegistro* dados) : RegrasCadastro(dados, DeclaracaoEmailAgenda()) {}

std::vector<CadEmailAgenda::Empresa> CadEmailAgenda::Empresas() const {
    std::vector<Empresa> r;
    QSqlQuery q = executar(dados()->conexao(),
                           QStringLiteral("select id_empresa, nome from empresas where (emp_ativa_folha = ?) or "
                                          "(emp_ativa_fiscal = ?) or (emp_ativa_contabil = ?) or "
                                          "(emp_ativa_gerenciador = ?) order by nome"),
                           {1, 1, 1, 1});
    while (q.next()) r.push_back(Empresa{q.value(0).toInt(), q.value(1).toString().trimmed()});
    return r;
}

void CadEmailAgenda::NovoRegistro() { dados()->DefineValor(QStringLiteral("ID_EMPRESA"), sessao().empresa); }

}  // namespace zorv
