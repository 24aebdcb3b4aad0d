// A time limit for code under test that loops inside itself: when the scope
// has not ended after `segundos`, the test program fails and ends at once,
// instead of hanging or filling the memory.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace zorv::teste {

class VigiaTempo {
public:
    VigiaTempo(std::string oque, int segundos) : oque_(std::move(oque)) {
        fio_ = std::thread([this, segundos] {
            std::unique_lock<std::mutex> l(trava_);
            if (!cv_.wait_for(l, std::chrono::seconds(segundos), [this] { return fim_; })) {
                std::fprintf(stderr, "FALHA: %s não terminou em %d s\n", oque_.c_str(), segundos);
                std::fflush(stderr);
                std::_Exit(3);
            }
        });
    }
    ~VigiaTempo() {
        {
            std::lock_guard<std::mutex> l(trava_);
            fim_ = true;
        }
        cv_.notify_all();
        fio_.join();
    }
    VigiaTempo(const VigiaTempo&) = delete;
    VigiaTempo& operator=(const VigiaTempo&) = delete;

private:
    std::string oque_;
    std::mutex trava_;
    std::condition_variable cv_;
    bool fim_ = false;
    std::thread fio_;
};

}  // namespace zorv::teste
