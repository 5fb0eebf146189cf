/*
 * Drives a picture from a chosen file, or from text handed over by a hosting page, through the
 * crop frame to the picture events, clicking the buttons a player would click. The fixture opens
 * the profile screen and collects what the photo tool announces, so a case can tell an event from
 * silence. Cases write their files into a temporary folder first and then call Choose, which
 * leaves either the crop frame or a message popup open. The simple chooser at the end skips the
 * crop frame.
 */
#include "account/PhotoUtility.h"
#include "account/PhotoUtilityWebGL.h"
#include "account/ProfilePanel.h"
#include "engine/Texture.h"
#include "platform/Base64.h"
#include "platform/PhotoPicker.h"
#include "scene/PhotoModals.h"
#include "scene/ProfileScreens.h"
#include "support/ScreenFixture.h"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A JPEG file of one colour, written with the same library the picker reads with.
void WriteJpeg(const fs::path& path, int width, int height) {
    // The error manager has to be in place before jpeg_create_compress, because the library
    // reports failures through it from that call on.
    jpeg_compress_struct info{};
    jpeg_error_mgr error{};
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    FILE* file = std::fopen(path.c_str(), "wb");
    // A failed ASSERT leaves only the helper it stands in, so the calling case carries on with the
    // failure recorded.
    ASSERT_NE(file, nullptr);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults are derived from the input colour space, so that field must be set before this
    // call.
    jpeg_set_defaults(&info);
    jpeg_start_compress(&info, TRUE);
    // Three bytes a pixel. One row is enough for the whole picture, since every scanline is the
    // same.
    std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * 3, 0);
    for (int x = 0; x < width; ++x) {
        row[x * 3] = 30;
        row[x * 3 + 1] = 160;
        row[x * 3 + 2] = 220;
    }
    // jpeg_write_scanlines moves next_scanline forward, which is what ends the loop.
    // jpeg_finish_compress needs all the promised rows to have been written.
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // The file is closed last, because jpeg_finish_compress still writes the remaining buffered
    // data to it.
    std::fclose(file);
}

void WritePng(const fs::path& path, int width, int height, engine::Rgba8 colour) {
    engine::Texture texture(width, height);
    texture.Fill(colour);
    ASSERT_TRUE(texture.SavePng(path));
}

// Writes the bytes exactly as given, for files whose content does not match their extension.
// Binary mode keeps newline bytes from being translated.
void WriteBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The photo tool over the designed profile screen, with the file dialog over a folder of
// the test's own.
class PhotoUtilityTest : public screentest::ScreenTest {
protected:
    void SetUp() override {
        BuildDesigned();
        Connect();
        MyExtension::Close(ui->splashScreenPanel);
        pictures = testsupport::MakeTempDir("pictures");
        // The cast gives null both when there is no current picker and when it is of another type,
        // so the asserts below cover both. The same goes for the cropper.
        dialog = dynamic_cast<FileDialogModal*>(PhotoPicker::Current());
        cropper = dynamic_cast<CropperModal*>(ImageCropper::Current());
        ASSERT_NE(dialog, nullptr);
        ASSERT_NE(cropper, nullptr);
        dialog->folder = pictures;
        profile = ui->profilePanel;
        PlayerProfile record;
        record.username = "anna";
        profile->Open(record);
        tool = profile->photoUtility;
        // The fixture's address is the key of both listeners, and TearDown removes them by the
        // same key. Holding shared pointers keeps each announced picture alive for the checks
        // after the crop frame has closed.
        tool->OnProfilePictureSelected.Add(this, [this](std::shared_ptr<engine::Texture> t) {
            profileEvents.push_back(t);
        });
        tool->OnDoc1PictureSelected.Add(this, [this](std::shared_ptr<engine::Texture> t) {
            docEvents.push_back(t);
        });
    }
    // The listeners capture this fixture, so they are taken off before it goes away.
    void TearDown() override {
        tool->OnProfilePictureSelected.Remove(this);
        tool->OnDoc1PictureSelected.Remove(this);
        // With an error code, a folder that cannot be deleted does not throw and so does not spoil
        // the result of the case.
        std::error_code ignored;
        fs::remove_all(pictures, ignored);
        ScreenTest::TearDown();
    }

    // The search starts at a given root because names repeat: the file dialog and the crop frame
    // both have a BtnCancel.
    void Click(engine::Node* root, const std::string& name) {
        engine::Node* node = root->FindDescendant(name);
        ASSERT_NE(node, nullptr) << name;
        ASSERT_TRUE(node->GetComponent<engine::Button>()->Click()) << name;
    }
    engine::Node* Modal(const char* name) { return canvas->FindDescendant(name); }
    // Picture button, gallery, then the file's row in the dialog.
    void Choose(const std::string& file) {
        Click(profile->GetNode(), ProfileScreens::BROWSE_BUTTON_NAME);
        ASSERT_TRUE(Shown(tool));
        Click(tool->GetNode(), ProfileScreens::GALLERY_BUTTON_NAME);
        ASSERT_TRUE(dialog->IsOpen());
        // Each file's row in the dialog is a node named after the file, so the file name is also
        // the name to click.
        Click(Modal(FileDialogModal::NODE_NAME), file);
    }

    fs::path pictures;
    FileDialogModal* dialog = nullptr;
    CropperModal* cropper = nullptr;
    ProfilePanel* profile = nullptr;
    PhotoUtility* tool = nullptr;
    std::vector<std::shared_ptr<engine::Texture>> profileEvents, docEvents;
};

// The longer side decides the scale and the other follows: 4000 to 512 is a factor of 0.128, so
// 3000 becomes 384, and 1024x2048 is quartered to 256x512. The 300x200 picture already fits and is
// not enlarged.
TEST_F(PhotoUtilityTest, PicturesAreLoadedAtMost512ASideKeepingTheirProportions) {
    WritePng(pictures / "wide.png", 4000, 3000, {10, 200, 30, 255});
    WriteJpeg(pictures / "photo.jpg", 1024, 2048);
    WritePng(pictures / "small.png", 300, 200, {1, 2, 3, 255});
    struct Case {
        const char* file;
        int width, height;
    };
    for (const Case& c : {Case{"wide.png", 512, 384}, Case{"photo.jpg", 256, 512},
                          Case{"small.png", 300, 200}}) {
        SCOPED_TRACE(c.file);
        const LoadedPicture loaded = PhotoPicker::LoadPicture(pictures / c.file, 512);
        ASSERT_TRUE(loaded.texture.has_value()) << loaded.error;
        EXPECT_EQ(loaded.texture->Width(), c.width);
        EXPECT_EQ(loaded.texture->Height(), c.height);
    }
    const auto jpeg = PhotoPicker::LoadPicture(pictures / "photo.jpg", 512);
    const engine::Rgba8 pixel = jpeg.texture->GetPixel(10, 10);
    // JPEG is lossy, so the green written as 160 may come back slightly off. It also stores no
    // alpha, so the loader has to supply an opaque one.
    EXPECT_NEAR(pixel.g, 160, 4);
    EXPECT_EQ(pixel.a, 255);
}

// Follows one picture all the way: 4000x3000 is loaded as 512x384, its largest square is 384, and
// the confirmed crop is half of that, 192 a side.
TEST_F(PhotoUtilityTest, AConfirmedCropIsHalfTheSelectionAndReachesTheProfile) {
    WritePng(pictures / "wide.png", 4000, 3000, {10, 200, 30, 255});
    Choose("wide.png");
    ASSERT_TRUE(cropper->IsOpen());
    EXPECT_FALSE(dialog->IsOpen());
    // The 512x384 picture's largest square.
    EXPECT_EQ(cropper->Area().width, 384);
    EXPECT_EQ(cropper->Area().height, 384);
    Click(Modal(CropperModal::NODE_NAME), "BtnOk");
    ASSERT_EQ(profileEvents.size(), 1u);
    ASSERT_EQ(docEvents.size(), 1u);
    // This compares pointers, so both events must carry the same texture and not two equal copies.
    EXPECT_EQ(profileEvents[0], docEvents[0]);
    EXPECT_EQ(profileEvents[0]->Width(), 192);
    EXPECT_EQ(profileEvents[0]->Height(), 192);
    // The oval frame leaves the corners clear.
    EXPECT_EQ(profileEvents[0]->GetPixel(0, 0).a, 0);
    // The point (96, 96) is the middle of the 192 square, well inside the oval, so the picture's
    // colour must survive there unchanged.
    EXPECT_EQ(profileEvents[0]->GetPixel(96, 96), (engine::Rgba8{10, 200, 30, 255}));
    EXPECT_FALSE(Shown(tool));
    EXPECT_FALSE(cropper->IsOpen());
    EXPECT_TRUE(profile->isProfilePictureChanged);
    EXPECT_EQ(profile->userProfilePicture, profileEvents[0]);
    EXPECT_TRUE(profile->btnUpdate->Interactable());

    // The frame moves and scales inside the picture.
    const auto square = std::make_shared<engine::Texture>(400, 400);
    // CropPhoto is called directly, without the dialog. A square picture starts with a frame over
    // all of it, so halving gives 200 of 400.
    tool->CropPhoto(square);
    cropper->Scale(0.5f);
    EXPECT_EQ(cropper->Area().width, 200);
    // Both moves overshoot on purpose. A 200 wide frame in a 400 wide picture can start at 200 at
    // most, and the upward move stops at 0.
    cropper->Move(1000, -1000);
    EXPECT_EQ(cropper->Area().x, 200);
    EXPECT_EQ(cropper->Area().y, 0);
    Click(Modal(CropperModal::NODE_NAME), "BtnCancel");
}

// The two cancels differ. Leaving the file dialog keeps the photo tool open for another try, while
// leaving the crop frame closes the tool as well.
TEST_F(PhotoUtilityTest, CancellingThePickKeepsTheToolAndCancellingTheCropRaisesNothing) {
    WritePng(pictures / "small.png", 300, 200, {1, 2, 3, 255});
    Click(profile->GetNode(), ProfileScreens::BROWSE_BUTTON_NAME);
    Click(tool->GetNode(), ProfileScreens::GALLERY_BUTTON_NAME);
    Click(Modal(FileDialogModal::NODE_NAME), "BtnCancel");
    EXPECT_TRUE(Shown(tool));
    EXPECT_FALSE(cropper->IsOpen());

    // The tool is still open from the first half, so this also presses the picture button a second
    // time with the tool showing.
    Choose("small.png");
    ASSERT_TRUE(cropper->IsOpen());
    Click(Modal(CropperModal::NODE_NAME), "BtnCancel");
    EXPECT_TRUE(profileEvents.empty());
    EXPECT_TRUE(docEvents.empty());
    EXPECT_FALSE(Shown(tool));
    EXPECT_FALSE(profile->isProfilePictureChanged);
}

// Each file fails at a different check and gets its own message, and the tool stays open so that
// another file can be picked.
TEST_F(PhotoUtilityTest, AFileThatCannotBeUsedIsExplainedAndChangesNothing) {
    WriteBytes(pictures / "notes.png", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'});
    // A PNG header that claims 9000 pixels across.
    std::vector<std::uint8_t> huge = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13,
                                      'I',  'H', 'D', 'R', 0,    0,    0x23, 0x28, 0, 0, 0, 10};
    // The file stops right after the dimensions, so the size message has to come from the header
    // and not from decoding the pixels.
    WriteBytes(pictures / "huge.png", huge);
    // This starts as a JPEG does and then breaks off, so it passes the check of the file type and
    // fails in decoding.
    WriteBytes(pictures / "broken.jpg", {0xFF, 0xD8, 0xFF, 0xE0, 1, 2, 3});
    {
        // The inner block closes the stream before the file is resized.
        std::ofstream big(pictures / "big.png", std::ios::binary);
    }
    // Growing the file to one byte past the limit needs no picture data. The added bytes are zeros
    // and not a PNG, yet the size message is expected, so size must be checked before type.
    fs::resize_file(pictures / "big.png", PhotoPicker::MAX_FILE_BYTES + 1);
    struct Case {
        const char* file;
        const char* message;
    };
    for (const Case& c : {Case{"notes.png", "Only PNG and JPEG pictures can be used."},
                          Case{"huge.png", "The picture is larger than 8000 pixels a side."},
                          Case{"broken.jpg", "The picture could not be read."},
                          Case{"big.png", "The picture is larger than 20 MB."}}) {
        SCOPED_TRACE(c.file);
        Choose(c.file);
        EXPECT_TRUE(PopupShows(c.message)) << popupMessage->Text();
        EXPECT_FALSE(cropper->IsOpen());
        EXPECT_TRUE(Shown(tool));
        EXPECT_TRUE(profileEvents.empty());
        EXPECT_FALSE(profile->isProfilePictureChanged);
        // The popup is closed after each file, so a message left over from one cannot pass for the
        // next one's.
        MyExtension::Close(popup);
    }
    // A missing file is reported through the error text like an unreadable one, and does not
    // throw.
    EXPECT_EQ(PhotoPicker::LoadPicture(pictures / "missing.png", 512).error,
              "The picture could not be read.");
}

// Three texts are tried: a wrong prefix, the right prefix with a broken payload, and a good one.
// The 64x32 picture gives a 32 square and so a 16 wide crop.
TEST_F(PhotoUtilityTest, TheHostingPageMustHandOverAPngDataAddress) {
    engine::Texture picture(64, 32);
    picture.Fill({9, 9, 9, 255});
    const std::string png = base64::Encode(picture.EncodePng());

    MyExtension::Open(tool);
    // The payload is a valid PNG, so the prefix alone must cause the refusal.
    tool->ReceiveImage("data:image/jpeg;base64," + png);
    EXPECT_FALSE(Shown(tool));
    EXPECT_FALSE(cropper->IsOpen());

    // A refused text closes the tool, so it is opened again; otherwise the next check for a closed
    // tool would prove nothing.
    MyExtension::Open(tool);
    // The percent sign is not in the Base64 alphabet, so this gets past the prefix and fails in
    // decoding.
    tool->ReceiveImage(std::string(PhotoUtility::WEB_IMAGE_PREFIX) + "%%%%");
    EXPECT_FALSE(Shown(tool));
    EXPECT_FALSE(cropper->IsOpen());

    MyExtension::Open(tool);
    tool->ReceiveImage(PhotoUtility::WEB_IMAGE_PREFIX + png);
    ASSERT_TRUE(cropper->IsOpen());
    EXPECT_EQ(cropper->Area().width, 32);
    Click(Modal(CropperModal::NODE_NAME), "BtnOk");
    ASSERT_EQ(profileEvents.size(), 1u);
    EXPECT_EQ(profileEvents[0]->Width(), 16);
}

TEST_F(PhotoUtilityTest, TheCameraButtonSaysThereIsNoCamera) {
    MyExtension::Open(tool);
    Click(tool->GetNode(), ProfileScreens::CAMERA_BUTTON_NAME);
    EXPECT_TRUE(PopupShows("No camera on this device"));
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_TRUE(Shown(tool));
}

// The width stays 640, which shows that this path neither crops the picture nor shrinks it to 512
// as the photo tool's path does.
TEST_F(PhotoUtilityTest, TheSimpleChooserAnnouncesAPngUncropped) {
    WritePng(pictures / "wide.png", 640, 480, {5, 6, 7, 255});
    WriteJpeg(pictures / "photo.jpg", 64, 64);
    engine::Node* node = canvas->AddChild("Chooser");
    node->AddComponent<engine::Button>();
    auto* chooser = node->AddComponent<PhotoUtilityWebGL>();
    Frame();
    std::vector<std::shared_ptr<engine::Texture>> chosen;
    chooser->OnTextureSelected.Add(this, [&chosen](std::shared_ptr<engine::Texture> t) {
        chosen.push_back(std::move(t));
    });
    ASSERT_TRUE(node->GetComponent<engine::Button>()->Click());
    engine::Node* list = Modal(FileDialogModal::NODE_NAME);
    ASSERT_NE(list, nullptr);
    // PNG files only.
    EXPECT_EQ(list->FindDescendant("photo.jpg"), nullptr);
    Click(list, "wide.png");
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0]->Width(), 640);
    EXPECT_FALSE(cropper->IsOpen());
}

} // namespace
