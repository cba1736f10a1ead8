#pragma once
// A small stream layer: the abstract stream with its all-or-error read and its copy
// operation, a growable memory stream, and a file stream opened by name and mode.

#include <cstdint>
#include <string>
#include <vector>

namespace merolt {

enum class TSeekOrigin { soBeginning, soCurrent, soEnd };

// Open modes of TFileStream, as the dictionary and notepad code pass them.
inline constexpr uint16_t fmCreate = 0xFF00;          // create, or truncate, for writing
inline constexpr uint16_t fmOpenRead = 0x0000;        // existing file, read only
inline constexpr uint16_t fmOpenWrite = 0x0001;       // existing file, write only
inline constexpr uint16_t fmOpenReadWrite = 0x0002;   // existing file, read and write
inline constexpr uint16_t fmShareDenyWrite = 0x0020;  // others may read but not write

class TStream {
  public:
    virtual ~TStream() = default;

    // Up to Count bytes from the current position; the number delivered.
    virtual int32_t Read(void* Buffer, int32_t Count) = 0;
    // Up to Count bytes at the current position; the number stored.
    virtual int32_t Write(const void* Buffer, int32_t Count) = 0;
    // The new position. Seeking past the end is allowed; a read there delivers nothing.
    virtual int64_t Seek(int64_t Offset, TSeekOrigin Origin) = 0;
    virtual int64_t GetSize();

    int64_t Position() { return Seek(0, TSeekOrigin::soCurrent); }
    void SetPosition(int64_t Pos) { Seek(Pos, TSeekOrigin::soBeginning); }

    // All Count bytes or EReadError ("Stream read error").
    void ReadBuffer(void* Buffer, int32_t Count);
    // All Count bytes or EWriteError ("Stream write error").
    void WriteBuffer(const void* Buffer, int32_t Count);
    // Exactly Count bytes from Source's position into this stream (0 copies nothing);
    // EReadError when Source runs out, after what it had was written here.
    int64_t CopyFrom(TStream& Source, int64_t Count);
};

class TMemoryStream : public TStream {
  public:
    int32_t Read(void* Buffer, int32_t Count) override;
    int32_t Write(const void* Buffer, int32_t Count) override;
    int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
    int64_t GetSize() override { return static_cast<int64_t>(FData.size()); }

    void SetSize(int64_t NewSize);
    void Clear();
    const std::vector<uint8_t>& Bytes() const { return FData; }

  private:
    std::vector<uint8_t> FData;
    int64_t FPosition = 0;
};

// A file opened by name. Reads and writes are positioned (pread/pwrite), so seeking costs
// no system call.
class TFileStream : public TStream {
  public:
    // Raises EFCreateError for fmCreate, else EFOpenError, when the file cannot be opened.
    TFileStream(const std::string& FileName, uint16_t Mode);
    ~TFileStream() override;
    TFileStream(const TFileStream&) = delete;
    TFileStream& operator=(const TFileStream&) = delete;

    int32_t Read(void* Buffer, int32_t Count) override;
    int32_t Write(const void* Buffer, int32_t Count) override;
    int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
    int64_t GetSize() override;

    const std::string& FileName() const { return FFileName; }
    // The open file's descriptor, for mapping it.
    int Handle() const { return FHandle; }

    // What a writer calls once all its bytes are written, so that no failure goes unseen:
    // the bytes are flushed to the disk and the file is closed. EWriteError when either
    // fails (a full disk, an I/O error, a network file system that refused them late).
    // Nothing can be read or written afterwards.
    void Commit();

  protected:
    // Raw positioned I/O for derived streams; the number of bytes moved, short at the end
    // of the file, 0 on a failure.
    int32_t ReadAt(int64_t Pos, void* Buffer, int32_t Count);
    int32_t WriteAt(int64_t Pos, const void* Buffer, int32_t Count);

    int64_t FPosition = 0;

  private:
    std::string FFileName;
    int FHandle = -1;
};

}  // namespace merolt
