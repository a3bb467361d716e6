#pragma once
// Disk faults for tests. SmallDisk mounts a tmpfs of a few kilobytes on a fresh folder, which a
// test can make read-only or fill up; it mounts only inside a private mount namespace
// (tests/harness/in_private_mounts.sh), and reads as not ok() elsewhere. FileSizeLimit sets
// the process's file-size limit (as `ulimit -f` does) with SIGXFSZ ignored, as the game runs
// it, so a write past the limit fails with EFBIG; it needs no privileges.
#include <sys/mount.h>
#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace faultydisk {

class SmallDisk {
public:
    explicit SmallDisk(int kilobytes) {
        const char* allowed = std::getenv("FACETTA_PRIVATE_MOUNTS");
        if (!allowed || std::string(allowed) != "1") {
            why_ = "no private mount namespace (run under tests/harness/in_private_mounts.sh)";
            return;
        }
        std::string pattern = (std::filesystem::temp_directory_path() / "facetta-disk-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            why_ = std::string("mkdtemp: ") + std::strerror(errno);
            return;
        }
        path_ = pattern;
        const std::string size = "size=" + std::to_string(kilobytes) + "k,mode=0755";
        if (::mount("facetta-test", path_.c_str(), "tmpfs", 0, size.c_str()) != 0) {
            why_ = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
            return;
        }
        mounted_ = true;
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool ok() const { return mounted_; }
    const std::string& why() const { return why_; }
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

    bool SetReadOnly(bool readOnly) {
        const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
        return ::mount("facetta-test", path_.c_str(), "tmpfs", flags, nullptr) == 0;
    }
    // Takes every free block with a filler file; Unfill gives them back.
    void Fill() {
        std::ofstream filler(path_ + "/filler", std::ios::binary);
        const std::vector<char> block(4096, 'x');
        while (filler.write(block.data(), std::streamsize(block.size())) && filler.flush()) {
        }
    }
    void Unfill() { std::filesystem::remove(path_ + "/filler"); }

private:
    std::string path_, why_;
    bool mounted_ = false;
};

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { Lift(); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    void Lift() {
        if (lifted_) return;
        lifted_ = true;
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    rlimit old_{};
    void (*previous_)(int) = SIG_DFL;
    bool lifted_ = false;
};

}  // namespace faultydisk
