// The JPEG picture format, decoded by libjpeg.
#include <csetjmp>
#include <cstdio>

#include "runtime/ui/uGraphics.h"

// After the Win32 declarations and <cstdio>, which it relies on without including them.
#include <jpeglib.h>

namespace {

// libjpeg reports an error by a call that must not return, and no exception may pass through its C frames.
class TJpegReader {
public:
    TJpegReader() {
        FDecoder.err = jpeg_std_error(&FErrors);
        FDecoder.client_data = this;
        FErrors.error_exit = Fail;
        // A warning means corrupt or missing data, which libjpeg would paint over with grey.
        FErrors.emit_message = [](j_common_ptr decoder, int level) {
            if (level < 0) Fail(decoder);
        };
    }
    TJpegReader(const TJpegReader&) = delete;
    TJpegReader& operator=(const TJpegReader&) = delete;
    ~TJpegReader() { jpeg_destroy_decompress(&FDecoder); }

    TBitmap Read(const String& bytes) {
        const auto* data = reinterpret_cast<const unsigned char*>(bytes.CStr());
        Guarded([&] {
            jpeg_create_decompress(&FDecoder);
            jpeg_mem_src(&FDecoder, data, bytes.Length());
            jpeg_read_header(&FDecoder, TRUE);
        });
        TBitmap bitmap(FDecoder.image_width, FDecoder.image_height);
        FDecoder.out_color_space = JCS_EXT_BGRX;
        Guarded([&] {
            jpeg_start_decompress(&FDecoder);
            for (int y = 0; y < bitmap.Height(); ++y) ReadRow(bitmap.ScanLine(y), bitmap.Width());
        });
        return bitmap;
    }

private:
    [[noreturn]] static void Fail(j_common_ptr decoder) {
        std::longjmp(static_cast<TJpegReader*>(decoder->client_data)->FRecovery, 1);
    }

    // The jump skips destructors, so the calls may hold nothing that has one.
    template <class Calls>
    void Guarded(const Calls& calls) {
        if (setjmp(FRecovery) == 0) return calls();
        char message[JMSG_LENGTH_MAX];
        FErrors.format_message(reinterpret_cast<j_common_ptr>(&FDecoder), message);
        throw EInvalidGraphic(String("JPEG image is not valid: ") + message);
    }

    void ReadRow(uint32_t* pixels, int width) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(pixels);
        jpeg_read_scanlines(&FDecoder, &row, 1);
        for (int x = 0; x < width; ++x) pixels[x] &= 0x00FFFFFF;  // libjpeg sets the fourth byte
    }

    jpeg_decompress_struct FDecoder{};
    jpeg_error_mgr FErrors{};
    std::jmp_buf FRecovery{};
};

TBitmap DecodeJpeg(const String& bytes) { return TJpegReader().Read(bytes); }

}  // namespace

void RegisterJpegFormat() {
    RegisterPictureFormat("jpeg", DecodeJpeg);
    RegisterPictureFormat("jpg", DecodeJpeg);
}
