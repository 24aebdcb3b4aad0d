#include "servicos_arquivos_zorv.h"

#include "frm_gerar_sefip.h"
#include "registro_telas.h"

namespace zorv {

void InstalaArquivos() {
    RegistroTelas::Registra(QStringLiteral("TFrmGerarSefip"), [](const ContextoTela& c) {
        TFrmGerarSefip f(c.dono);
        EntregaContexto(f, c);
        f.Executar();
        return 0;
    });
}

}  // namespace zorv
