// The allocator settings of the programs that print, read back through the
// C library allocator's own statistics: a large block comes from the heap,
// stays there when freed and is reused by the next one of its size.
#include "alocador.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

#if defined(__GLIBC__)
TEST(Alocador, BlocoGrandeLiberadoFicaNoHeapEReusadoSemNovoMapeamento) {
    // 24 MB: above glibc's default mmap threshold (128 KB, raised at most to
    // the size of a freed mapped block) and below the ceiling set.
    constexpr std::size_t kTamanho = 24u * 1024 * 1024;
    zorv::MantemMemoriaLiberadaNoProcesso();

    const struct mallinfo2 inicio = mallinfo2();
    char* p = static_cast<char*>(std::malloc(kTamanho));
    ASSERT_NE(p, nullptr);
    std::memset(p, 1, kTamanho);
    const struct mallinfo2 alocado = mallinfo2();
    EXPECT_EQ(alocado.hblks, inicio.hblks) << "o bloco grande veio de um mapeamento próprio, não do heap";
    EXPECT_EQ(alocado.hblkhd, inicio.hblkhd);

    std::free(p);
    const struct mallinfo2 liberado = mallinfo2();
    EXPECT_EQ(liberado.arena, alocado.arena) << "o heap devolveu o bloco liberado ao sistema";
    EXPECT_GE(liberado.fordblks, kTamanho);

    char* q = static_cast<char*>(std::malloc(kTamanho));
    ASSERT_NE(q, nullptr);
    std::memset(q, 2, kTamanho);
    const struct mallinfo2 reusado = mallinfo2();
    EXPECT_EQ(reusado.hblks, inicio.hblks) << "o segundo bloco pediu um novo mapeamento";
    EXPECT_EQ(reusado.arena, liberado.arena) << "o segundo bloco fez o heap crescer em vez de reusar o liberado";
    std::free(q);
}
#endif

}  // namespace
