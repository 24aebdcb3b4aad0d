#include "servicos_arquivos_zorv.h"

#include "contexto.h"
#include "dm_conexao_sql.h"
#include "frm_gerar_sefip.h"
#include "registro_telas.h"
#include "servicos.h"

#include <QApplication>

namespace zorv {

namespace {

class ServicosArquivosZorv : public ServicosArquivos {
public:
    void AbreTela(const QString& tela, const ParametrosTela& p) override {
        if (!RegistroTelas::Registrada(tela)) {
            MostraEmConstrucao();
            return;
        }
        ContextoTela c;
        c.p = p;
        c.tela = tela;
        c.dm = DmConexaoSql;
        c.usuario = vIdUsuario;
        c.modal = true;
        c.dono = QApplication::activeWindow();
        RegistroTelas::Abre(c);
    }
};

}  // namespace

void InstalaArquivos() {
    RegistroTelas::Registra(QStringLiteral("TFrmGerarSefip"), [](const ContextoTela& c) {
        TFrmGerarSefip f(c.dono);
        f.pConexao = c.p.conexao;
        f.pAno = c.p.ano;
        f.pMes = c.p.mes;
        f.Executar();
        return 0;
    });
    InstalaServicosArquivos(std::make_unique<ServicosArquivosZorv>());
}

}  // namespace zorv
