// An optional group of the event model: it exists only once a writer asks
// for it through the creating accessor; reading (existe, ler) never creates
// it, and the event writers write the group only when it exists.
//
//   class TAliqGilRat {
//   public:
//       TProcAdmJudRat& ProcAdmJudRat() { return procAdmJudRat_.obter(); }
//       bool has_ProcAdmJudRat() const { return procAdmJudRat_.existe(); }
//   private:
//       GrupoOpcional<TProcAdmJudRat> procAdmJudRat_;
//   };
#pragma once

#include <memory>

namespace zorv::esocial {

template <class T>
class GrupoOpcional {
public:
    GrupoOpcional() = default;
    GrupoOpcional(const GrupoOpcional& o) : p_(o.p_ ? std::make_unique<T>(*o.p_) : nullptr) {}
    GrupoOpcional& operator=(const GrupoOpcional& o) {
        if (this != &o) p_ = o.p_ ? std::make_unique<T>(*o.p_) : nullptr;
        return *this;
    }
    GrupoOpcional(GrupoOpcional&&) noexcept = default;
    GrupoOpcional& operator=(GrupoOpcional&&) noexcept = default;

    // The group, created empty on the first call.
    T& obter() {
        if (!p_) p_ = std::make_unique<T>();
        return *p_;
    }
    bool existe() const { return p_ != nullptr; }
    // The group when it exists, else nullptr.
    const T* ler() const { return p_.get(); }
    void descartar() { p_.reset(); }

private:
    std::unique_ptr<T> p_;
};

}  // namespace zorv::esocial
