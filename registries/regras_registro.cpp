#include "regras_registro.h"

#include "guardas_exclusao.h"
#include "listas_codigos.h"

namespace zorv {

bool RegrasRegistro::AntesDeExcluir() {
    const QStringList chave = dados()->chave();
    if (chave.size() != 1) return true;
    return PodeExcluir(dados()->conexao(), declaracao().tabela, dados()->valor(chave.first()));
}

std::vector<OpcaoCampo> OpcoesDaLista(const QString& lista) {
    std::vector<OpcaoCampo> r;
    if (const ListaCodigos* l = ListaDeCodigos(lista))
        for (const ItemCodigo& i : l->itens) r.push_back({i.codigo, i.texto});
    return r;
}

}  // namespace zorv
