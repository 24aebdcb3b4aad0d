#include "rel_usuario.h"

#include "banco.h"
#include "dm_conexao_sql.h"
#include "erros_banco.h"
#include "mensagens.h"
#include "relatorios.h"

#include <QSqlQuery>

namespace zorv {

const DeclaracaoTela& DeclaracaoRelUsu() {
    static const DeclaracaoTela d = [] {
        DeclaracaoTela d;
        d.classe = QStringLiteral("TFrmRelUsu");
        d.titulo = QStringLiteral("Relatórios do usuário");
        d.tabela = QStringLiteral("SI_RELATORIOS");
        d.sql = QStringLiteral("select * from si_relatorios where id_relatorios = :p1");
        d.parametros = {{QStringLiteral("p1"), -1}};
        d.parametroChave = QStringLiteral("p1");
        d.desenho = DesenhoChave::Gerador;
        d.campoChave = QStringLiteral("ID_RELATORIOS");
        d.gerador = QStringLiteral("GEN_ID_RELATORIOS");
        d.paginas = {QStringLiteral("Relatórios"), QStringLiteral("Montagem")};
        d.campos = {
            {QStringLiteral("NOME"), QStringLiteral("Nome do relatório (não utilize acentuação ou espaços)"),
             EditorCampo::Texto, true, QString(), 0, 50},
        };
        d.preenchidasAoGravar = {QStringLiteral("STREAM")};
        d.busca.sql = QStringLiteral("select id_relatorios, nome from si_relatorios where usuario = 1");
        d.busca.titulos = {QStringLiteral("COD"), QStringLiteral("Nome")};
        d.busca.alinhamentos = {Qt::AlignLeft, Qt::AlignLeft};
        d.busca.campo = QStringLiteral("Nome");
        d.criaRegras = [](ControladorRegistro* c) { return std::make_unique<RelUsu>(c); };
        return d;
    }();
    return d;
}

RelUsu::RelUsu(ControladorRegistro* dados) : RegrasCadastro(dados, DeclaracaoRelUsu()) {}

QString RelUsu::NomeComExtensao(const QString& nome) {
    const QString n = nome.trimmed();
    return n.contains(QLatin1String("fr3")) ? n : n + QStringLiteral(".fr3");
}

void RelUsu::NovoRegistro() {
    dados()->DefineValor(QStringLiteral("USUARIO"), 1);
    dados()->DefineValor(QStringLiteral("MODELO"), 0);
}

bool RelUsu::AntesDeGravar() {
    ControladorRegistro& d = *dados();
    const QString nome = NomeComExtensao(d.valor(QStringLiteral("NOME")).toString());
    d.DefineValor(QStringLiteral("NOME"), nome);
    const bool novo = d.estado() == EstadoRegistro::Inserindo;
    try {
        // Another template of the same name would hide this one (or a
        // shipped one) when the reports open it by name.
        const QVariant id = d.valor(QStringLiteral("ID_RELATORIOS"));
        QSqlQuery q = executar(d.conexao(),
                               QStringLiteral("select count(*) from si_relatorios where nome = ? and id_relatorios <> ?"),
                               {nome, id.isNull() ? QVariant(-1) : id});
        if (q.next() && q.value(0).toInt() > 0) {
            MostraAtencao(QStringLiteral("Já existe um relatório com este nome."));
            d.PedeFoco(QStringLiteral("NOME"));
            return false;
        }
        if (novo) {
            QSqlQuery b = executar(d.conexao(), QStringLiteral("select stream from SI_RELATORIOS where nome = ?"),
                                   {kModeloBase});
            if (!b.next()) {
                MostraAtencao(QStringLiteral("Relatório não encontrado."));
                return false;
            }
            d.DefineValor(QStringLiteral("STREAM"), b.value(0).toByteArray());
        }
    } catch (const ErroBanco& e) {
        MostraErroBanco(e);
        return false;
    }
    d.DefineValor(QStringLiteral("DATA"), QDate::currentDate());
    d.DefineValor(QStringLiteral("HORA"), QTime::currentTime());
    return true;
}

QByteArray RelUsu::Modelo() const {
    return dados()->temRegistro() ? dados()->valor(QStringLiteral("STREAM")).toByteArray() : QByteArray();
}

bool RelUsu::GravaModelo(const QByteArray& xml) {
    ControladorRegistro& d = *dados();
    if (!d.temRegistro()) return false;
    if (!d.editando() && !d.Edita()) return false;
    d.DefineValor(QStringLiteral("STREAM"), xml);
    return d.Gravar();
}

bool RelUsu::Executa(TRelatorios& host) {
    const QString nome = dados()->temRegistro() ? dados()->valor(QStringLiteral("NOME")).toString().trimmed() : QString();
    try {
        // The work table belongs to the connection that fills it: the
        // host's, which reads it.
        executar(host.dm().conexao(),
                 QStringLiteral("execute procedure FO_SP_REL_FUNCIONARIOS (?, ?, 0, 0, 0, ?, 0)"),
                 {sessao().empresa, sessao().filial, sessao().movimento});
    } catch (const ErroBanco& e) {
        MostraErroBanco(e);
        return false;
    }
    if (!host.AbreRelatorio(nome)) {
        MostraAtencao(QStringLiteral("Relatório não encontrado."));
        return false;
    }
    host.ShowReport();
    return true;
}

}  // namespace zorv
